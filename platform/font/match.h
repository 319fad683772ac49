// Finding face files through fontconfig: a family by name (with the families fontconfig
// counts as the same, such as the metric-compatible faces of the Windows core fonts), and the
// face for a font request, falling back the way Windows does when the machine lacks it.
#pragma once

#include <optional>
#include <string>

#include "platform/font/font.h"

namespace zintar::platform::font {

struct FaceFile {
  std::string file;
  int index = 0;
  std::string family;  // UTF-8, as fontconfig names it
  int weight = 400;    // 100..1000
  bool italic = false;
};

// The installed outline face of `family` (UTF-8), or of a family that fontconfig binds to
// it as an equal, nearest to the weight and slant; nullopt if the machine has none.
std::optional<FaceFile> find_family(const std::string& family, int weight, bool italic);

// The first installed outline face of a generic family ("sans-serif", "serif", "monospace").
std::optional<FaceFile> find_generic(const char* generic, int weight, bool italic);

// The face for a request: the face name itself; else its Windows substitute (Helv, Tms Rmn,
// Courier, System ...); else by character set, pitch and family. nullopt only when the
// machine has no outline face at all.
std::optional<FaceFile> match_request(const FontRequest& request);

// The weight of a request, 1..1000 (0 is normal: 400).
inline int request_weight(const FontRequest& r) { return r.weight <= 0 ? 400 : (r.weight > 1000 ? 1000 : r.weight); }

// The face name of a request as fontconfig takes it: UTF-8, blanks trimmed, at most 31
// characters (the longest face name a request carries).
std::string request_face_utf8(const std::string& face_cp1252);

}  // namespace zintar::platform::font
