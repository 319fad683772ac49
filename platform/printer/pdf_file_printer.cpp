// The "PDF" driver: each document becomes a PDF file at the port, a DOS name resolved
// through the drive table. A directory port gets a new numbered file per document.
#include <cstdio>

#include "platform/dos/directory.h"
#include "platform/dos/profile.h"
#include "platform/dos/resolve.h"
#include "platform/printer/drivers.h"

namespace zintar::platform::printer {

namespace {

// More numbered files than anyone keeps in one folder; past it the printer reports a failure.
constexpr int kMaxNumber = 9999;

class PdfFilePrinter : public Printer {
 public:
  PdfFilePrinter(std::string port, bool directory) : port_(std::move(port)), directory_(directory) {}

 protected:
  bool deliver(const std::string& pdf, const std::string& name) override {
    std::string target = port_;
    if (directory_) {
      target.clear();
      std::string base = port_;
      if (base.empty() || (base.back() != '\\' && base.back() != '/')) base += '\\';
      for (int n = 1; n <= kMaxNumber && target.empty(); ++n) {
        char num[16];
        std::snprintf(num, sizeof num, "-%03d.pdf", n);
        std::string candidate = base + name + num;
        dos::Resolved r = dos::resolve(candidate);
        if (r.error == dos::kOk && !r.exists) target = candidate;
      }
      if (target.empty()) {
        error_ = "no free file name in " + port_;
        return false;
      }
    }
    dos::Resolved r = dos::resolve(target);
    if (r.error != dos::kOk || r.is_directory() || r.device) {
      if (r.device) return true;  // the null device takes everything
      error_ = "cannot write " + target;
      return false;
    }
    // A read-only file stays as it is, as the DOS file service keeps it.
    if ((r.exists && !(r.st.mode & 0200u)) || dos::replace_host_file(r.host, pdf, r.exists ? r.st.mode & 07777u : 0) != dos::kOk) {
      error_ = "cannot write " + target;
      return false;
    }
    return true;
  }

 private:
  std::string port_;
  bool directory_;
};

std::string trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return std::string(s);
}

}  // namespace

std::unique_ptr<Printer> open_pdf_file_printer(std::string_view port_text) {
  std::string port = trimmed(port_text);
  bool named_directory = false;
  while (port.size() > 1 && (port.back() == '\\' || port.back() == '/') && port[port.size() - 2] != ':') {
    port.pop_back();
    named_directory = true;
  }
  if (port.empty()) return nullptr;
  dos::Resolved r = dos::resolve(port);
  if (r.error != dos::kOk) return nullptr;
  if (r.exists && !r.is_directory() && named_directory) return nullptr;
  bool directory = r.is_directory() || named_directory;
  if (directory && !r.exists && dos::make_directory(port) != dos::kOk) return nullptr;
  return std::make_unique<PdfFilePrinter>(port, directory);
}

}  // namespace zintar::platform::printer
