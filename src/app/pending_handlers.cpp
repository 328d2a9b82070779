// Handlers whose work belongs to parts of the program that are not built yet. Each is removed
// from here when its real definition lands.
#include "app/cell_editing_handlers.h"

namespace talvoren::app {

void onTableDoubleClicked(int, int, int) {}
void onTableKeyDown(int, int) {}
void onTableMouseDown(int, int, int, int) {}
void onCellEditorKeyDown(int, int) {}

}  // namespace talvoren::app
