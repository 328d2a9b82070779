#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "corrections/subtitle_corrections.h"
#include "drafts/subtitle_row.h"

namespace talvoren {

// What undo and redo go back and forth between: the table's changes since its draft was opened.

// A source row as it was before a change and as the change left it.
struct RowChange {
  std::size_t index = 0;  // in the rows the import produced
  SubtitleRow before;
  SubtitleRow after;
};

// One step: a cell written back, a replace-all, the draft's words put back. The corrections of the
// timeline shown travel with the rows, so that an undone edit is no longer kept as one.
struct TableStep {
  std::vector<RowChange> rows;
  TimelineCorrections correctionsBefore;
  TimelineCorrections correctionsAfter;
};

class TableHistory {
 public:
  // A new change: what was undone before it can no longer be redone.
  void record(TableStep step);
  // The step to take back, or none; the history stands before it afterwards.
  const TableStep* undo();
  // The step to take again, or none.
  const TableStep* redo();
  bool canUndo() const { return applied_ > 0; }
  bool canRedo() const { return applied_ < steps_.size(); }

  // The table as it stands now is what the last save wrote.
  void markSaved() { savedAt_ = applied_; }
  // Whether undo or redo has brought the table back to what the last save wrote (or to the rows
  // as read, before any save).
  bool atSavedPoint() const { return savedAt_ == applied_; }
  // No rows in the history are what a save wrote: the rows as read already differ from the file.
  void forgetSavedPoint() { savedAt_.reset(); }
  // Another draft, or the same one read again: nothing to undo, and its rows as read.
  void clear();

 private:
  std::vector<TableStep> steps_;
  std::size_t applied_ = 0;
  // None where the saved rows are no longer in the history (a change after undoing past them).
  std::optional<std::size_t> savedAt_ = 0;
};

}  // namespace talvoren
