#include "core/loader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>

#include <sys/stat.h>

#include "core/errors.h"
#include "core/messages.h"
#include "core/services.h"
#include "core/state.h"
#include "platform/dos/resolve.h"
#include "platform/host/cp1252.h"
#include "platform/host/msgbox.h"
#include "platform/host/session.h"

#ifndef ZINTAR_PROGRAM_EXT
#define ZINTAR_PROGRAM_EXT ".ZIN"
#endif

namespace zintar::core {
namespace {

// The loader's German box; a shell user also gets the cause as one English line on
// standard error first.
[[noreturn]] void loader_failure(const Text& text, int code, const std::string& cause = std::string()) {
  if (!cause.empty()) std::fprintf(stderr, "zintar: %s\n", cause.c_str());
  platform::MessageBoxRequest req;
  req.caption = "Ovra Player 4";
  req.text = text.str();
  req.style = platform::kMbOk | platform::kMbIconHand;
  platform::message_boxes().show(req);
  halt(code);
}

}  // namespace

bool read_whole_file(const std::string& path, std::vector<uint8_t>& out, bool& read_error) {
  out.clear();
  read_error = false;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  // A directory opens on the host but is no file to read.
  struct stat st;
  if (::fstat(::fileno(f), &st) == 0 && S_ISDIR(st.st_mode)) {
    std::fclose(f);
    return false;
  }
  uint8_t buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
  read_error = std::ferror(f) != 0;
  std::fclose(f);
  return true;
}

const char* default_extension() { return ZINTAR_PROGRAM_EXT; }
const char* dialog_filter() {
  static const std::string f = std::string("*") + ZINTAR_PROGRAM_EXT;
  return f.c_str();
}

uint8_t line_key(uint8_t k20, uint8_t k21) {
  if (k20 == ' ' && k21 == ' ') return 0;
  return static_cast<uint8_t>(k20 | k21);
}

uint32_t bound_offset(const std::string& exe_path, uint64_t* trailer_start) {
  std::ifstream in(exe_path, std::ios::binary | std::ios::ate);
  if (!in) return 0;
  auto size = static_cast<uint64_t>(in.tellg());
  if (size < static_cast<uint64_t>(kTrailerSize)) return 0;
  in.seekg(static_cast<std::streamoff>(size - kTrailerSize));
  uint8_t t[kTrailerSize];
  if (!in.read(reinterpret_cast<char*>(t), kTrailerSize)) return 0;
  if (std::memcmp(t, kBindTag, 8) != 0) return 0;
  uint32_t off = t[8] | (t[9] << 8) | (t[10] << 16) | (static_cast<uint32_t>(t[11]) << 24);
  if (off >= size - kTrailerSize) return 0;
  if (trailer_start) *trailer_start = size - kTrailerSize;
  return off;
}

namespace {

bool has_magic_at(const std::vector<uint8_t>& bytes, uint64_t at) {
  return at + kHeaderSize <= bytes.size() && std::memcmp(bytes.data() + at + 1, kMagic, 11) == 0;
}

uint32_t le32(const uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

bool locate_program(const std::vector<uint8_t>& bytes, uint64_t& offset, uint64_t& end) {
  offset = 0;
  end = bytes.size();
  if (has_magic_at(bytes, 0)) return true;
  const uint64_t size = bytes.size();
  if (size >= kTrailerSize && std::memcmp(bytes.data() + size - kTrailerSize, kBindTag, 8) == 0) {
    uint32_t off = le32(bytes.data() + size - kTrailerSize + 8);
    if (off + static_cast<uint64_t>(kHeaderSize) <= size - kTrailerSize && has_magic_at(bytes, off)) {
      offset = off;
      end = size - kTrailerSize;
      return true;
    }
  }
  if (size >= kOldBoundOffsetField + 4 && bytes[0] == 'M' && bytes[1] == 'Z') {
    uint32_t off = le32(bytes.data() + kOldBoundOffsetField);
    if (off >= kOldBoundOffsetField + 4 && has_magic_at(bytes, off)) {
      offset = off;
      return true;
    }
  }
  return false;
}

bool embedded_program(const std::string& path, uint64_t& offset, uint64_t& end) {
  uint64_t trailer = 0;
  if (uint32_t off = bound_offset(path, &trailer); off != 0) {
    offset = off;
    end = trailer;
    return true;
  }
  std::ifstream in(path, std::ios::binary);
  uint8_t head[kOldBoundOffsetField + 4];
  if (!in.read(reinterpret_cast<char*>(head), sizeof head) || head[0] != 'M' || head[1] != 'Z') return false;
  uint32_t off = le32(head + kOldBoundOffsetField);
  if (off < kOldBoundOffsetField + 4) return false;
  // The header there is checked by the reader: a file too short or without a program header
  // at the offset is rejected like any file that is no program.
  offset = off;
  end = UINT64_MAX;
  return true;
}

namespace {

// The header is taken as a length-prefixed text of length byte 0 whose characters are the
// header bytes 1 .. byte 0 - 2 (bytes 1..30 for the usual 32); characters beyond what was
// copied read as 0.
struct HeaderText {
  uint8_t c[256] = {};
  int len = 0;
  explicit HeaderText(const uint8_t* header) {
    len = header[0];
    int copy = len - 1;  // bytes 0 .. len-2
    if (copy > kHeaderSize) copy = kHeaderSize;
    for (int i = 1; i < copy; ++i) c[i] = header[i];
  }
};

}  // namespace

static_assert(kMaxProgramBytes == kHeaderSize + static_cast<uint64_t>(kMaxLines) * 256 + 1);

bool program_header(const uint8_t* header) {
  HeaderText text(header);
  return text.len >= 11 && std::memcmp(text.c + 1, kMagic, 11) == 0;
}

bool read_program_file(const std::string& path, uint64_t offset, uint64_t end, std::vector<uint8_t>& out,
                       bool& read_error) {
  out.clear();
  read_error = false;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  struct stat st;
  if (::fstat(::fileno(f), &st) == 0 && S_ISDIR(st.st_mode)) {
    std::fclose(f);
    return false;
  }
  uint64_t limit = end > offset ? std::min(end - offset, kMaxProgramBytes) : 0;
  if (offset > 0 && ::fseeko(f, static_cast<off_t>(offset), SEEK_SET) != 0) limit = 0;
  auto read_up_to = [&](uint64_t total) {
    uint8_t buf[65536];
    while (out.size() < total) {
      size_t want = static_cast<size_t>(std::min<uint64_t>(sizeof buf, total - out.size()));
      size_t n = std::fread(buf, 1, want, f);
      if (n == 0) break;
      out.insert(out.end(), buf, buf + n);
    }
  };
  read_up_to(std::min<uint64_t>(limit, kHeaderSize));
  if (out.size() == static_cast<size_t>(kHeaderSize) && program_header(out.data())) read_up_to(limit);
  read_error = std::ferror(f) != 0;
  std::fclose(f);
  return true;
}

uint8_t header_key(const uint8_t* header) {
  HeaderText t(header);
  return line_key(t.c[20], t.c[21]);
}

LoadResult parse_program(const std::vector<uint8_t>& bytes, uint64_t offset, uint64_t end) {
  LoadResult r;
  if (end > bytes.size()) end = bytes.size();
  if (offset + kHeaderSize > end) {
    r.message = 905;
    return r;
  }
  std::memcpy(r.header, bytes.data() + offset, kHeaderSize);
  HeaderText text(r.header);
  if (!program_header(r.header)) {
    r.message = 905;
    return r;
  }
  r.key = line_key(text.c[20], text.c[21]);
  uint64_t pos = offset + kHeaderSize;
  while (pos < end) {
    if (r.lines.size() + 1 > static_cast<size_t>(kMaxLines)) {
      r.message = 901;
      return r;
    }
    uint8_t L = bytes[pos++];
    if (pos + L > end) {
      r.message = 906;
      return r;
    }
    if (L > 254) {
      r.message = 902;
      return r;
    }
    Text line;
    line.resize(L);
    for (int i = 0; i < L; ++i) line[i] = bytes[pos + i] ^ r.key;
    pos += L;
    r.lines.push_back(line);
  }
  return r;
}

void load_program() {
  CoreState& c = g_core;
  c.stop = false;
  const auto& params = c.params;  // params[0] is the runtime itself
  bool has_param = params.size() >= 2;
  bool look_for_bound = !has_param || compare(params[1], Text("1")) < 0;

  std::string path;
  std::string as_given;  // the name without the appended extension, when one was appended
  uint64_t offset = 0;
  uint64_t end = UINT64_MAX;
  bool found = false;
  if (look_for_bound) {
    std::string self = platform::session().options.self_path;
    uint64_t trailer = 0;
    uint32_t off = bound_offset(self, &trailer);
    if (off != 0) {
      found = true;
      path = self;
      offset = off;
      end = trailer;
    }
  }
  if (!found && has_param) {
    Text p = params[1];
    bool has_dot = false;
    for (int i = 0; i < p.size(); ++i)
      if (p[i] == '.') has_dot = true;
    if (!has_dot) {
      as_given = platform::cp1252_to_utf8(p.view());
      p.append(default_extension());
    }
    std::string utf8 = platform::cp1252_to_utf8(p.view());
    path = utf8;
    found = true;
  }
  Text chosen_name;  // the DOS name chosen in the dialog, as the user saw it
  if (!found) {
    Text title = Text("ZINTARA-") + message_text(800);
    Text chosen;
    bool ok = g_services.choose_program_file && g_services.choose_program_file(title, Text(dialog_filter()), chosen);
    if (!ok) loader_failure(message_text(803), 2);
    // The dialog gives a DOS name (c:\progs\demo.zin): the file is where the drive table
    // maps it.
    chosen_name = trim(chosen);
    platform::dos::Resolved r = platform::dos::resolve(chosen_name.view());
    path = r.error == platform::dos::kOk && !r.device ? r.host : platform::cp1252_to_utf8(chosen_name.view());
  }

  std::vector<uint8_t> bytes;
  bool read_error = false;
  bool readable = read_program_file(path, offset, end, bytes, read_error);
  // A file manager hands over a program file of any name; one without an extension that
  // exists as it is named is taken when the name with the extension does not exist.
  if (!readable && !as_given.empty() && read_program_file(as_given, offset, end, bytes, read_error)) {
    path = as_given;
    readable = true;
  }
  if (!readable) {
    // A name without extension that is a directory is reported as it was given: the
    // extension rule is for files.
    struct stat st {};
    bool given_is_dir = !as_given.empty() && ::stat(as_given.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    if (given_is_dir) path = as_given;
    std::string cause;
    if (::stat(path.c_str(), &st) != 0) {
      cause = path + ": no such file";
      if (!as_given.empty()) cause += " (nor " + as_given + ")";
    } else if (S_ISDIR(st.st_mode)) {
      cause = path + ": is a directory, not a program file";
    } else {
      cause = path + ": cannot be read";
    }
    std::string shown = chosen_name.str();
    if (shown.empty()) platform::utf8_to_cp1252(path, shown);
    loader_failure(message_text(209) + Text(shown), 2, cause);
  }
  // A file named on the command line may be an executable that carries a program: one made
  // by zintbind, or an old bound executable with the program's offset at 0x70.
  if (offset == 0 && end == UINT64_MAX && !(bytes.size() == static_cast<size_t>(kHeaderSize) && program_header(bytes.data()))) {
    uint64_t at = 0, upto = UINT64_MAX;
    if (embedded_program(path, at, upto)) read_program_file(path, at, upto, bytes, read_error);
  }
  LoadResult r = parse_program(bytes, 0, bytes.size());
  // A read that failed on the way cut the file short: the record it stopped in cannot be
  // read completely, even when the cut fell between two records.
  if (r.message == 0 && read_error) r.message = 906;
  if (r.message != 0) {
    std::string cause = path + ": ";
    switch (r.message) {
      case 905:
        cause += bytes.size() < static_cast<size_t>(kHeaderSize) ? "truncated: shorter than a program file's header"
                                                                  : "not a program file";
        break;
      case 901: cause += "more than 9999 program lines"; break;
      case 902: cause += "a program line longer than 254 bytes"; break;
      default:
        cause += read_error ? "could not be read to its end" : "truncated: its last line ends past the end of the file";
        break;
    }
    loader_failure(message_text(r.message), 1, cause);
  }
  c.lines.assign(1, Text());
  c.lines.insert(c.lines.end(), r.lines.begin(), r.lines.end());
  c.line_count = static_cast<int>(r.lines.size());
  c.line_counter = 0;
  c.program_path = path;
}

}  // namespace zintar::core
