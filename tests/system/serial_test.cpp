// Serial lines end to end against a pseudo-terminal peer made by socat: settings from a
// text, timeouts, writing, reading a text that holds a byte of code 0 (the bytes after it
// stay for the next read), the overflow flag of a small input queue and the answers for
// ports that are open already or closed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "tests/system/system_run.h"

extern char** environ;

namespace zintar::system::test {
namespace {

namespace fs = std::filesystem;
using zintar::test::make_temp_dir;
using zintar::test::RunOptions;
using zintar::test::run_listing;

// A socat process joining two pseudo-terminals, reached through links in `dir`.
class PtyPair {
 public:
  explicit PtyPair(const std::string& dir) : a_(dir + "/com1"), b_(dir + "/peer") {
    std::string socat = "/usr/bin/socat";
    if (!fs::exists(socat)) return;
    std::vector<std::string> args = {socat, "pty,raw,echo=0,link=" + a_, "pty,raw,echo=0,link=" + b_};
    std::vector<char*> argv;
    for (auto& s : args) argv.push_back(s.data());
    argv.push_back(nullptr);
    if (::posix_spawn(&pid_, socat.c_str(), nullptr, nullptr, argv.data(), environ) != 0) pid_ = 0;
    for (int k = 0; k < 500 && pid_ && !(fs::exists(a_) && fs::exists(b_)); ++k)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ~PtyPair() {
    if (pid_) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  PtyPair(const PtyPair&) = delete;
  PtyPair& operator=(const PtyPair&) = delete;
  bool ready() const { return pid_ && fs::exists(a_) && fs::exists(b_); }
  const std::string& port() const { return a_; }
  const std::string& peer() const { return b_; }

 private:
  std::string a_, b_;
  pid_t pid_ = 0;
};

// Reads from `fd` until `want` has arrived (or ten seconds pass); returns what came.
std::string read_until(int fd, const std::string& want) {
  std::string got;
  for (int k = 0; k < 1000 && got.find(want) == std::string::npos; ++k) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 10) > 0) {
      char buf[256];
      ssize_t n = ::read(fd, buf, sizeof buf);
      if (n > 0) got.append(buf, static_cast<size_t>(n));
    }
  }
  return got;
}

TEST(Serial, TalksToAPseudoTerminalPeer) {
  std::string dir = make_temp_dir("serial");
  PtyPair pty(dir);
  if (!pty.ready()) GTEST_SKIP() << "socat is not installed or made no pseudo-terminal pair";
  zintar::test::write_file(dir + "/zintar.ini", "[ports]\nCOM1 = " + pty.port() + "\nCOM2 =\n");
  int fd = ::open(pty.peer().c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(fd, 0);
  std::string first, second;
  std::thread peer([&] {
    first = read_until(fd, "Hallo");
    ASSERT_EQ(::write(fd, "AB\0CD", 5), 5);
    second = read_until(fd, "mehr");
    std::string many(20, 'x');
    ASSERT_EQ(::write(fd, many.data(), many.size()), 20);
  });
  RunOptions o;
  o.work_dir = dir;
  o.runtime_args = {"--config", dir + "/zintar.ini"};
  auto r = run_listing(R"(DECLARE ID%,N%,S$,T$,E&
LET ID%=@COMOPEN("COM1",8,64)
LET N%=@COMDCB("COM1:9600,n,8,1")
LET S$=ID%;" ";N%
LET N%=@COMTIMEOUTS(ID%,-1,500,-1,-1,-1,-1)
LET S$=S$;" ";N%
LET N%=@COMDCB("COM1:9600,x,8,1")
LET S$=S$;" ";N%
LET N%=@COMOPEN("com1",8,64)
LET S$=S$;" ";N%
LET N%=@COMOPEN("COM2",8,64)
LET S$=S$;" ";N%
MSGBOX S$,"Öffnen",0
LET N%=@COMWRITE(ID%,"Hallo")
LET S$=N%
MSGBOX S$,"Schreiben",0
LET T$=""
WHILENOT @LEN(T$)
  LET T$=@COMREAD$(ID%,255)
WEND
MSGBOX T$,"Erster",0
LET T$=@COMREAD$(ID%,255)
MSGBOX T$,"Zweiter",0
LET N%=@COMWRITE(ID%,"mehr")
LET E&=0
WHILENOT E&
  LET E&=@COMERR(ID%)
WEND
LET S$=E&
LET E&=@COMERR(ID%)
LET S$=S$;" ";E&
MSGBOX S$,"Fehler",0
LET T$=@COMREAD$(ID%,255)
MSGBOX T$,"Rest",0
LET N%=@COMCLOSE(ID%)
LET S$=N%
LET N%=@COMWRITE(ID%,"x")
LET S$=S$;" ";N%
MSGBOX S$,"Zu",0
END
)", o);
  peer.join();
  ::close(fd);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(first, "Hallo");
  EXPECT_EQ(second, "mehr");
  // COM2 has no device in the configuration: the hardware error.
  std::vector<std::string> want = {"0 0 0 -1 -2 -10", "5", "AB", "CD", "1 0", "xxxxxxxx", "0 -1"};
  EXPECT_EQ(box_texts(r), want);
}

}  // namespace
}  // namespace zintar::system::test
