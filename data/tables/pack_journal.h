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

// True when a journal of the table whose data file is `data_name` may list these moves: the
// first puts the data work file (NAME.DB$) in place of the data file, the others the memo's
// (NAME.DT$) in place of the table's memo file or an index's work file (INDEX.ND$) in place
// of the index, every name in the table's own directory and none twice; at most the data
// file, the memo file and kMaxIndexes indexes.
bool journal_names_valid(const Text& data_name, const std::vector<FileMove>& moves);

enum class PackRecovery {
  kNone,          // no journal
  kSettled,       // renames finished, or an uncommitted pack's work files removed
  kRenameFailed,  // a rename that is due could not be made (the dB error)
  kDamaged,       // the journal is unreadable or names other files: left alone (dB error 157)
};

// Finishes or undoes a pack of the table whose data file is `data_name` that did not end.
PackRecovery recover_pack(const Text& data_name);

}  // namespace zintar::data::tables
