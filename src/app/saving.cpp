#include <string>
#include <vector>

#include "app/control_names.h"
#include "app/dialog_open.h"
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
  return {offer.filterDescription + "|" + offer.filterPattern, offer.defaultExtension,
          offer.fileName};
}

}  // namespace

void saveTable() {
  const int style = saveStyle();
  const std::string& draftName = outputName();
  const DraftSaveResult result =
      saveDraftToFolder(mainWindow().edit(kSaveFolderBox).text(), draftName, importedRows(), style,
                        currentExportChoices(), importedCanvas());
  const int mode = mainWindow().comboBox(kAutoSaveModeList).selection();
  // A failure is shown too: otherwise an earlier success would still be on show.
  showStatusText(
      draftSaveStatusText(result, SaveKind::save, draftName, style, mode, currentLocalDateTime()));
}

void saveTableAs() {
  if (shownRowCount() == 0) return;
  const int style = saveStyle();
  std::string path;
  {
    const DialogOpen dialog;
    path = gui::saveFileDialog()(mainWindow().handle(), saveAsRequest(style));
  }
  if (path.empty()) return;
  const DraftSaveResult result =
      saveDraftAs(path, importedRows(), style, currentExportChoices(), importedCanvas());
  showStatusText(draftSaveStatusText(result, SaveKind::saveAs, outputName(), style, kAutoSaveOff,
                                     currentLocalDateTime()));
}

void onBrowseSaveFolder() {
  browseFolderInto(kSaveFolderBox, "请选择文件保存路径");
}

void onOpenSaveFolderPressed(int, int, int) {
  gui::shellOpener()(mainWindow().edit(kSaveFolderBox).text());
}

}  // namespace talvoren::app
