/*
 * Writes the grid as lines of text to the file named in the session's options, taking the rows
 * from the live buffer or, once that is freed, from the copy kept at the window's destruction.
 */
#include "ui/text/text_dump.h"

#include <cstdio>

#include "platform/host/session.h"
#include "ui/text/grid.h"
#include "ui/text/text_state.h"

namespace zintar::ui::text {

std::vector<std::string> dump_rows() {
  const Grid& g = grid();
  if (g.buffer.empty()) return g_text.rows_at_destroy;
  std::vector<std::string> rows;
  rows.reserve(static_cast<size_t>(g.rows));
  for (int r = 0; r < g.rows; ++r) rows.push_back(row_dump(r));
  return rows;
}

void write_text_dump() {
  const std::string& path = platform::session().options.dump_text_file;
  if (path.empty()) return;
  // Binary mode keeps each line end a single byte on every platform.
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    std::fprintf(stderr, "zintar: cannot write the text dump %s\n", path.c_str());
    platform::session().note_output_failed();
    return;
  }
  for (const std::string& row : dump_rows()) {
    std::fwrite(row.data(), 1, row.size(), f);
    std::fputc('\n', f);
  }
  // Closing flushes what is still buffered, so a failed write may first show here.
  if (std::fclose(f) != 0) {
    std::fprintf(stderr, "zintar: cannot write the text dump %s\n", path.c_str());
    platform::session().note_output_failed();
  }
}

}  // namespace zintar::ui::text
