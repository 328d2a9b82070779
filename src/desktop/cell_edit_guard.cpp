/*
 * Records the cell the editor was loaded from and a generation bumped on each refill; a write-back
 * target exists only while both generations still match.
 */
#include "desktop/cell_edit_guard.h"

#include <utility>

namespace talvoren {

void CellEditGuard::editorLoaded(TableCell cell, std::string text) {
  loaded_ = cell;
  loadedText_ = std::move(text);
  loadedGeneration_ = tableGeneration_;
}

void CellEditGuard::tableRefilled() {
  ++tableGeneration_;
}

std::optional<TableCell> CellEditGuard::writeBackTarget() const {
  if (!loaded_ || loadedGeneration_ != tableGeneration_) return std::nullopt;
  if (loaded_->row < 0 || loaded_->column < 0) return std::nullopt;
  return loaded_;
}

}  // namespace talvoren
