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
#include "gui/question_box.h"
#include "gui/save_file_dialog.h"
#include "gui/shell_open.h"
#include "platform/local_time.h"
#include "platform/path_parts.h"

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

// Save asks before it replaces a file someone else changed; the saves the user did not ask for
// keep such a file. No save writes the documents of the draft on show, under any name.
SaveOrigin saveOrigin(bool unasked) {
  SaveOrigin origin{unasked, sharedState().writtenFiles.get()};
  origin.draft = {sharedState().draftIdentity.folder};
  if (!unasked) {
    origin.askReplace = [](const std::string& path) {
      const DialogOpen dialog;
      return gui::askYesNo(mainWindow().handle(), replaceChangedFileQuestion(lastPathPart(path)));
    };
  }
  return origin;
}

// The record of written files is kept after every save, so that the next run knows them too.
void noteSaved(const DraftSaveResult& result) {
  noteTableSaved(result);
  if (!result.written.empty()) sharedState().writtenFiles->store();
}

void saveTableIntoFolder(bool unasked, const std::string& ending = {}) {
  writeOpenEdit();
  const int style = saveStyle();
  const std::string& draftName = outputName();
  const DraftSaveResult result =
      saveDraftToFolder(mainWindow().edit(kSaveFolderBox).text(), draftName, importedRows(), style,
                        currentExportChoices(), importedCanvas(), saveOrigin(unasked));
  noteSaved(result);
  const int mode = mainWindow().comboBox(kAutoSaveModeList).selection();
  // A failure is shown too: otherwise an earlier success would still be on show.
  showStatusText(
      draftSaveStatusText(result, SaveKind::save, draftName, style, mode, currentLocalDateTime()) +
      ending);
}

}  // namespace

void saveTable() {
  saveTableIntoFolder(false);
}

void saveTableUnasked() {
  saveTableIntoFolder(true);
}

void saveTableAfterImport() {
  saveTableIntoFolder(true, sharedState().importNote);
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
  // The dialog asked before it let a file be chosen that is there.
  SaveOrigin origin = saveOrigin(false);
  origin.askReplace = {};
  const DraftSaveResult result =
      saveDraftAs(path, importedRows(), style, currentExportChoices(), importedCanvas(), origin);
  noteSaved(result);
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
