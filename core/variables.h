// Variables, arrays and area variables: the commands that declare and change them.
#pragma once

#include <memory>

#include "core/text.h"

namespace zintar::core {

void register_variable_commands();

struct LineDecode;
// Gives an assignment line (LET of a number variable from a call noted as a whole) its line
// program; false when its notes do not allow one.
bool find_assign_program(LineDecode& d);

// Reading a text file line by line (the area-variable load): each call yields the next line
// without its line end, cut at 255 characters; false at the end of the file.
class TextLineReader {
 public:
  virtual ~TextLineReader() = default;
  virtual bool next(Text& line) = 0;
};
using TextOpener = std::unique_ptr<TextLineReader> (*)(const Text& name);

// The file layer installs its own opener (DOS names on the mapped drives); until then names
// are host paths.
void set_text_opener(TextOpener opener);
std::unique_ptr<TextLineReader> open_text_lines(const Text& name);

}  // namespace zintar::core
