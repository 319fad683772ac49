// --dump-text FILE: the grid's rows at the end of the run, one line each, UTF-8, trailing
// blanks cut. The rows are those of the grid when the process ends, or when the window was
// destroyed if that came first; a run that never made a window writes an empty file.
#pragma once

#include <string>
#include <vector>

namespace zintar::ui::text {

std::vector<std::string> dump_rows();
// Writes the dump if the option asks for one; says on stderr when the file cannot be written.
void write_text_dump();

}  // namespace zintar::ui::text
