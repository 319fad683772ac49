// The "CUPS" driver: the document's PDF goes to a CUPS queue with the document name as the
// job title. The queue must be known to the scheduler when the printer opens, so that a
// missing scheduler or queue is a printer that cannot be opened rather than a lost page.
// Connecting waits at most kConnectMs and a request at most kRequestSeconds, so a
// scheduler that does not answer is a failure, not a hang.
#include <cups/cups.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/printer/drivers.h"

namespace zintar::platform::printer {

namespace {

constexpr int kConnectMs = 5000;
constexpr double kRequestSeconds = 30;

// No retry after a timeout: the request fails.
int give_up(http_t*, void*) { return 0; }

http_t* connect_scheduler() {
  http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kConnectMs, nullptr);
  if (http) httpSetTimeout(http, kRequestSeconds, &give_up, nullptr);
  return http;
}

class CupsPrinter : public Printer {
 public:
  explicit CupsPrinter(std::string queue) : queue_(std::move(queue)) {}

 protected:
  bool deliver(const std::string& pdf, const std::string& name) override {
    const char* tmp = std::getenv("TMPDIR");
    std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/zintar-print-XXXXXX";
    int fd = ::mkstemp(path.data());
    if (fd < 0) {
      error_ = "no temporary file for the job";
      return false;
    }
    size_t at = 0;
    while (at < pdf.size()) {
      ssize_t n = ::write(fd, pdf.data() + at, pdf.size() - at);
      if (n <= 0) break;
      at += static_cast<size_t>(n);
    }
    bool written = at == pdf.size() && ::fsync(fd) == 0;
    ::close(fd);
    int job = 0;
    if (written) {
      cups_option_t* options = nullptr;
      int count = cupsAddOption("document-format", "application/pdf", 0, &options);
      if (http_t* http = connect_scheduler()) {
        job = cupsPrintFile2(http, queue_.c_str(), path.c_str(), name.c_str(), count, options);
        httpClose(http);
      }
      cupsFreeOptions(count, options);
    }
    ::unlink(path.c_str());
    if (job == 0) {
      error_ = written ? std::string("CUPS: ") + cupsLastErrorString() : "the job could not be written";
      return false;
    }
    return true;
  }

 private:
  std::string queue_;
};

}  // namespace

std::unique_ptr<Printer> open_cups_printer(std::string_view queue_text) {
  while (!queue_text.empty() && queue_text.front() == ' ') queue_text.remove_prefix(1);
  while (!queue_text.empty() && queue_text.back() == ' ') queue_text.remove_suffix(1);
  std::string queue(queue_text);
  http_t* http = connect_scheduler();
  if (!http) return nullptr;
  cups_dest_t* dest = cupsGetNamedDest(http, queue.empty() ? nullptr : queue.c_str(), nullptr);
  httpClose(http);
  if (!dest) return nullptr;
  std::string name = dest->name;
  cupsFreeDests(1, dest);
  return std::make_unique<CupsPrinter>(name);
}

}  // namespace zintar::platform::printer
