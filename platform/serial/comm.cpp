/*
 * Drives four serial ports, numbered 0 to 3, over non-blocking termios devices. g_ports holds
 * their state, with fd -1 for a closed port, and calls that take an id go through open_port, which
 * refuses closed ports and numbers out of range. No thread reads in the background: received bytes
 * enter the queue only when read_comm or comm_error runs receive. build_settings merely parses
 * text; set_settings puts the result on the line.
 */
#include "platform/serial/comm.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <optional>

namespace zintar::platform::serial {
namespace {

// in never grows past in_size, and errors gathers bits until comm_error hands them out.
struct Port {
  int fd = -1;
  size_t in_size = 0;
  std::deque<char> in;
  int errors = 0;
  Settings settings;
};

std::array<std::string, 4> g_paths = {"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS3"};
std::array<Port, 4> g_ports;

Port* open_port(int id) {
  if (id < 0 || id >= 4 || g_ports[static_cast<size_t>(id)].fd < 0) return nullptr;
  return &g_ports[static_cast<size_t>(id)];
}

// COM1..COM4, with or without the colon, in any case; -1 for anything else.
int port_number(std::string_view name) {
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  // Trailing blanks go first, then one colon: "com2: " becomes "com2" and gives 1.
  if (!name.empty() && name.back() == ':') name.remove_suffix(1);
  if (name.size() != 4) return -1;
  auto up = [](char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c); };
  if (up(name[0]) != 'C' || up(name[1]) != 'O' || up(name[2]) != 'M' || name[3] < '1' || name[3] > '4') return -1;
  return name[3] - '1';
}

std::optional<speed_t> speed_of(uint32_t baud) {
  switch (baud) {
    case 110: return B110;
    case 150: return B150;
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    default: return std::nullopt;
  }
}

// Rate and byte size are checked before the device is touched, so a bad value leaves the line as
// it was.
int apply(int fd, const Settings& s) {
  auto speed = speed_of(s.baud);
  if (!speed) return kBaudRate;
  if (s.byte_size < 5 || s.byte_size > 8) return kByteSize;
  termios t{};
  if (::tcgetattr(fd, &t) != 0) return kHardware;
  ::cfmakeraw(&t);
  ::cfsetispeed(&t, *speed);
  ::cfsetospeed(&t, *speed);
  // The lines below only set bits, so those left from earlier use have to be cleared first.
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
  t.c_cflag |= CLOCAL | CREAD;
  t.c_cflag |= s.byte_size == 5 ? CS5 : s.byte_size == 6 ? CS6 : s.byte_size == 7 ? CS7 : CS8;
  if (s.parity == 1) t.c_cflag |= PARENB | PARODD;
  if (s.parity == 2) t.c_cflag |= PARENB;
  // CMSPAR makes the parity bit constant: mark together with PARODD, space without it.
  if (s.parity == 3) t.c_cflag |= PARENB | PARODD | CMSPAR;
  if (s.parity == 4) t.c_cflag |= PARENB | CMSPAR;
  // termios has no setting for 1.5 stop bits, so 1 and 2 both select CSTOPB.
  if (s.stop_bits != 0) t.c_cflag |= CSTOPB;
  // Either flag turns on flow control in both directions, as CRTSCTS covers the two lines
  // together.
  if (s.flags & (1u << 3 | 1u << 14)) t.c_cflag |= CRTSCTS;
  t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
  if (s.flags & (1u << 8)) t.c_iflag |= IXON;
  if (s.flags & (1u << 9)) t.c_iflag |= IXOFF;
  // With both at 0 a read returns at once with what is there, so receive cannot block.
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  return ::tcsetattr(fd, TCSANOW, &t) == 0 ? 0 : kHardware;
}

// Moves what the device has received into the input queue.
void receive(Port& p) {
  char buf[512];
  for (;;) {
    ssize_t n = ::read(p.fd, buf, sizeof buf);
    if (n > 0) {
      for (ssize_t k = 0; k < n; ++k) {
        // Bytes that do not fit are still read from the device and dropped: with in_size 1024 and
        // 1000 queued, a block of 100 keeps 24 and sets kRxOver.
        if (p.in.size() < p.in_size)
          p.in.push_back(buf[k]);
        else
          p.errors |= kRxOver;
      }
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) p.errors |= kIoError;
    return;
  }
}

}  // namespace

// Takes effect at the next open_comm; a port already open keeps its device.
void set_device_paths(const std::array<std::string, 4>& paths) { g_paths = paths; }

int open_comm(std::string_view name, int in_queue, int out_queue) {
  int n = port_number(name);
  if (n < 0) return kBadId;
  Port& p = g_ports[static_cast<size_t>(n)];
  if (p.fd >= 0) return kAlreadyOpen;
  // out_queue is only checked: write_comm sends straight to the device.
  if (in_queue <= 0 || out_queue <= 0) return kMemory;
  const std::string& path = g_paths[static_cast<size_t>(n)];
  if (path.empty()) return kHardware;
  // O_NOCTTY keeps the line from becoming the controlling terminal, O_NONBLOCK keeps open from
  // waiting for a carrier, and O_CLOEXEC keeps the descriptor out of started programs.
  int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return kHardware;
  Settings s;
  s.id = n;
  if (apply(fd, s) != 0) {
    ::close(fd);
    return kHardware;
  }
  // Filled in only after apply succeeded, so a failed open leaves the port closed.
  p = Port{};
  p.fd = fd;
  p.in_size = static_cast<size_t>(in_queue);
  p.settings = s;
  return n;
}

int close_comm(int id) {
  Port* p = open_port(id);
  if (!p) return kBadId;
  ::close(p->fd);
  *p = Port{};
  return 0;
}

int write_comm(int id, std::string_view bytes) {
  Port* p = open_port(id);
  if (!p) return kBadId;
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(p->fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // The timeout limits each wait for room, not the whole write; at 0 a full device ends the
    // write at once.
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && p->settings.cts_timeout > 0) {
      pollfd pf{p->fd, POLLOUT, 0};
      if (::poll(&pf, 1, p->settings.cts_timeout) > 0) continue;
    }
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
      p->errors |= kIoError;
    else
      p->errors |= kTxFull;
    // The negated count of bytes already sent: stopping after 40 of 100 gives -40. comm_error then
    // tells the reason.
    return -static_cast<int>(done);
  }
  return static_cast<int>(done);
}

int read_comm(int id, int count, std::string* out) {
  out->clear();
  Port* p = open_port(id);
  if (!p) return kBadId;
  receive(*p);
  while (count-- > 0 && !p->in.empty()) {
    char c = p->in.front();
    p->in.pop_front();
    // A zero byte is taken out and ends the read: with "AB", a zero and "CD" queued, this call
    // gives "AB" and the next "CD".
    if (c == '\0') break;
    *out += c;
  }
  return static_cast<int>(out->size());
}

int comm_error(int id) {
  Port* p = open_port(id);
  if (!p) return kMode;
  // Done first so that an overrun up to this moment is in the answer; the bits are then cleared,
  // and the next call reports only newer errors.
  receive(*p);
  int e = p->errors;
  p->errors = 0;
  return e;
}

// Parses text such as "COM1:9600,n,8,1". The port need not be open, and *out is written only on
// success.
int build_settings(std::string_view text, Settings* out) {
  size_t colon = text.find(':');
  if (colon == std::string_view::npos) return kBadId;
  int n = port_number(text.substr(0, colon));
  if (n < 0) return kBadId;
  Settings s;
  // An open port supplies what the text cannot express, such as flags and cts_timeout; parity,
  // byte size and stop bits still start from the defaults below.
  if (Port* p = open_port(n)) s = p->settings;
  s.id = n;
  s.parity = 2;
  s.byte_size = 7;
  s.stop_bits = 0;
  std::string fields[4];
  int count = 0;
  for (size_t i = colon + 1; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == ',') {
      if (++count > 4) return kBadId;
      continue;
    }
    if (text[i] != ' ') fields[count] += text[i];
  }
  if (fields[0].empty()) return kBadId;
  for (char c : fields[0])
    if (c < '0' || c > '9') return kBadId;
  // Up to six digits, all checked above, so stoul cannot throw and the value fits.
  if (fields[0].size() > 6) return kBadId;
  uint32_t baud = static_cast<uint32_t>(std::stoul(fields[0]));
  // Two digits stand for the usual rates, as the DOS MODE command writes them.
  switch (baud) {
    case 11: baud = 110; break;
    case 15: baud = 150; break;
    case 30: baud = 300; break;
    case 60: baud = 600; break;
    case 12: baud = 1200; break;
    case 24: baud = 2400; break;
    case 48: baud = 4800; break;
    case 96: baud = 9600; break;
    case 19: baud = 19200; break;
    default: break;
  }
  // A rate outside speed_of's list, such as 1234, passes here and is refused by apply.
  s.baud = baud;
  if (!fields[1].empty()) {
    if (fields[1].size() != 1) return kBadId;
    // Setting 0x20 folds case: 'N' (0x4E) becomes 'n' (0x6E).
    switch (fields[1][0] | 0x20) {
      case 'n': s.parity = 0; break;
      case 'o': s.parity = 1; break;
      case 'e': s.parity = 2; break;
      case 'm': s.parity = 3; break;
      case 's': s.parity = 4; break;
      default: return kBadId;
    }
  }
  if (!fields[2].empty()) {
    if (fields[2].size() != 1 || fields[2][0] < '5' || fields[2][0] > '8') return kBadId;
    s.byte_size = fields[2][0] - '0';
  }
  // Without this field 110 baud gets two stop bits and other rates one: "COM1:11" becomes 110
  // baud, even parity, 7 bits, 2 stop bits.
  if (fields[3] == "1" || fields[3].empty())
    s.stop_bits = fields[3].empty() && baud == 110 ? 2 : 0;
  else if (fields[3] == "1.5")
    s.stop_bits = 1;
  else if (fields[3] == "2")
    s.stop_bits = 2;
  else
    return kBadId;
  *out = s;
  return 0;
}

int get_settings(int id, Settings* out) {
  Port* p = open_port(id);
  if (!p) return kBadId;
  *out = p->settings;
  return 0;
}

int set_settings(const Settings& s) {
  Port* p = open_port(s.id);
  if (!p) return kBadId;
  int e = apply(p->fd, s);
  // Kept only when apply succeeded, so after a refusal get_settings still gives the previous
  // values.
  if (e == 0) p->settings = s;
  return e;
}

void close_all_comm() {
  // close_comm just answers kBadId for a port that is not open, so this may run at any time.
  for (int k = 0; k < 4; ++k) close_comm(k);
}

}  // namespace zintar::platform::serial
