#include <string>
#include <vector>

#include "app/cell_editing_handlers.h"
#include "app/control_names.h"
#include "app/dialog_open.h"
#include "app/edits_questions.h"
#include "app/folder_box_browse.h"
#include "app/main_window.h"
#include "app/saving_handlers.h"
#include "app/shared_state.h"
#include "app/subtitle_rows.h"
#include "desktop/auto_save.h"
#include "desktop/save_status.h"
#include "export/draft_save.h"
#include "export/output_file.h"
#include "gui/save_file_dialog.h"
#include "gui/shell_open.h"
#include "platform/local_time.h"

namespace talvoren::app {
namespace {

int saveStyle() {
  return mainWindow().comboBox(kSaveStyleList).selection();
}

// The name the files of the draft read last take.
const std::string& outputName() {
  const SharedState& state = sharedState();
  return state.currentOutputName.empty() ? state.currentDraftName : state.currentOutputName;
}

gui::SaveFileRequest saveAsRequest(int style) {
  const SaveAsOffer offer = saveAsOffer(outputName(), style);
  return {offer.filter, offer.defaultExtension, offer.fileName,
          mainWindow().edit(kSaveFolderBox).text()};
}

void saveTableIntoFolder(bool unasked) {
  writeOpenEdit();
  const int style = saveStyle();
  SharedState& state = sharedState();
  const std::string& draftName = outputName();
  const DraftSaveResult result = saveDraftToFolder(
      mainWindow().edit(kSaveFolderBox).text(), draftName, importedRows(), style,
      currentExportChoices(), importedCanvas(), {unasked, state.draftFile, &state.tableWrites});
  noteTableSaved(result);
  const int mode = mainWindow().comboBox(kAutoSaveModeList).selection();
  // A failure is shown too: otherwise an earlier success would still be on show.
  showStatusText(
      draftSaveStatusText(result, SaveKind::save, draftName, style, mode, currentLocalDateTime()));
}

}  // namespace

void saveTable() {
  saveTableIntoFolder(false);
}

void saveTableUnasked() {
  saveTableIntoFolder(true);
}

void saveTableAs() {
  writeOpenEdit();
  if (shownRowCount() == 0) return;
  const int style = saveStyle();
  std::string path;
  {
    const DialogOpen dialog;
    path = gui::saveFileDialog()(mainWindow().handle(), saveAsRequest(style));
  }
  if (path.empty()) return;
  SharedState& state = sharedState();
  const DraftSaveResult result =
      saveDraftAs(path, importedRows(), style, currentExportChoices(), importedCanvas(),
                  {false, state.draftFile, &state.tableWrites});
  noteTableSaved(result);
  showStatusText(draftSaveStatusText(result, SaveKind::saveAs, outputName(), style, kAutoSaveOff,
                                     currentLocalDateTime()));
}

void onBrowseSaveFolder() {
  browseFolderInto(kSaveFolderBox, "请选择文件保存路径");
}

void onOpenSaveFolderClicked() {
  gui::shellOpener()(mainWindow().edit(kSaveFolderBox).text());
}

}  // namespace talvoren::app
