/*
 * Keeps undo history as a list of steps and a cursor, applied_, counting how many are in effect;
 * savedAt_ records the cursor at the last save.
 */
#include "desktop/table_history.h"

namespace talvoren {

void TableHistory::record(TableStep step) {
  // Drops the undone steps past the cursor; a saved point among them can no longer be reached.
  steps_.resize(applied_);
  if (savedAt_ && *savedAt_ > applied_) savedAt_.reset();
  steps_.push_back(std::move(step));
  ++applied_;
}

const TableStep* TableHistory::undo() {
  if (!canUndo()) return nullptr;
  return &steps_[--applied_];
}

const TableStep* TableHistory::redo() {
  if (!canRedo()) return nullptr;
  return &steps_[applied_++];
}

void TableHistory::clear() {
  steps_.clear();
  applied_ = 0;
  savedAt_ = 0;
}

}  // namespace talvoren
