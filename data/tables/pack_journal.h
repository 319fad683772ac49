// The journal of a pack: the packed files are built beside the originals and put in place
// by renames. The journal lists those renames before the work starts; once everything is
// written and flushed, one line marks it committed. A run that stopped before that line
// leaves the originals in force (its work files are removed); one that stopped after it has
// its renames finished the next time the table is opened.
#pragma once

#include <utility>
#include <vector>

#include "core/text.h"

namespace zintar::data::tables {

using FileMove = std::pair<Text, Text>;  // work file, file it replaces

class PackJournal {
 public:
  explicit PackJournal(const Text& data_name);
  bool begin(const std::vector<FileMove>& moves);
  bool commit();
  // Takes over the renames of a journal found on disk.
  void adopt(const std::vector<FileMove>& moves) { moves_ = moves; }
  // Carries out the renames and removes the journal.
  bool finish();
  // Removes the work files and the journal.
  void abandon();

 private:
  Text name_;
  std::vector<FileMove> moves_;
};

// Finishes or undoes a pack of the table whose data file is `data_name` that did not end.
// False (and the dB error) when a rename that is due cannot be made.
bool recover_pack(const Text& data_name);

}  // namespace zintar::data::tables
