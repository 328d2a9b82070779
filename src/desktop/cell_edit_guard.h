#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace talvoren {

// A cell of the subtitle table: the row from 0, the column 0 (time range) or 1 (text).
struct TableCell {
  int row = 0;
  int column = 0;
  bool operator==(const TableCell&) const = default;
};

// Which cell the cell editor's text may be written back into.
//
// The text in the editor belongs to the cell it was loaded from, while the focused row moves
// under it and the rows are replaced under it (an import, other save choices). Written into
// whatever cell is current then, an old text would overwrite another subtitle. So a write-back
// goes only to the cell the editor was loaded from, and not at all once the table has been
// refilled since that load.
class CellEditGuard {
 public:
  // The editor now holds `text`, the text of `cell` of the table as it stands.
  void editorLoaded(TableCell cell, std::string text = {});
  // Every row of the table is being replaced.
  void tableRefilled();
  // The cell a write-back may reach; none before the first load, after a refill, or for a cell
  // that no table has.
  std::optional<TableCell> writeBackTarget() const;
  // What that cell held when the editor was loaded: what giving up the edit puts back.
  const std::string& loadedText() const { return loadedText_; }

 private:
  std::optional<TableCell> loaded_;
  std::string loadedText_;
  uint64_t loadedGeneration_ = 0;
  uint64_t tableGeneration_ = 0;
};

}  // namespace talvoren
