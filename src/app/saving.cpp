#include <string>
#include <vector>

#include "app/control_names.h"
#include "app/dialog_open.h"
#include "app/folder_box_browse.h"
#include "app/main_window.h"
#include "app/saving_handlers.h"
#include "app/shared_state.h"
#include "app/subtitle_rows.h"
#include "desktop/save_status.h"
#include "export/output_file.h"
#include "gui/save_file_dialog.h"
#include "gui/shell_open.h"
#include "platform/local_time.h"

namespace talvoren::app {
namespace {

int saveStyle() {
  return mainWindow().comboBox(kSaveStyleList).selection();
}

void showSaveStatus(const std::string& text) {
  mainWindow().statusBar(kStatusBar).setPartText(0, text);
}

gui::SaveFileRequest saveAsRequest(int style) {
  const SaveAsOffer offer = saveAsOffer(sharedState().currentDraftName, style);
  return {offer.filterDescription + "|" + offer.filterPattern, offer.defaultExtension,
          offer.fileName};
}

}  // namespace

void saveTable() {
  if (shownRows().empty()) {
    showSaveStatus(nothingToSaveText());
    return;
  }
  const int style = saveStyle();
  const std::string name = outputFileName(sharedState().currentDraftName, style);
  const std::string folder = mainWindow().edit(kSaveFolderBox).text();
  const FileWriteResult written = writeExportFile(
      outputFilePath(folder, sharedState().currentDraftName, style), shownRows(), style);
  // A failure is shown too: otherwise an earlier success would still be on show.
  if (!written.ok) {
    showSaveStatus(saveFailureText(name, written.reason));
    return;
  }
  const int mode = mainWindow().comboBox(kAutoSaveModeList).selection();
  showSaveStatus(saveSuccessText(name, mode, currentLocalDateTime()));
}

void saveTableAs() {
  if (shownRows().empty()) return;
  const int style = saveStyle();
  std::string path;
  {
    const DialogOpen dialog;
    path = gui::saveFileDialog()(mainWindow().handle(), saveAsRequest(style));
  }
  if (path.empty()) return;
  const FileWriteResult written = writeExportFile(path, shownRows(), style);
  showSaveStatus(written.ok ? saveAsSuccessText(path) : saveFailureText(path, written.reason));
}

void onBrowseSaveFolder() {
  browseFolderInto(kSaveFolderBox, "请选择文件保存路径");
}

void onOpenSaveFolderPressed(int, int, int) {
  gui::shellOpener()(mainWindow().edit(kSaveFolderBox).text());
}

}  // namespace talvoren::app
