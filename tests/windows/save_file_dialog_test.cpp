#include <windows.h>

#include <commdlg.h>
#include <dlgs.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/control_names.h"
#include "app/main_window.h"
#include "app/shared_state.h"
#include "draft_test_drafts.h"
#include "platform/file_bytes.h"
#include "window_probe.h"

namespace talvoren::test {
namespace {

// What the test does in the real save-file dialog: type a name and confirm, then answer the
// message the dialog may show (the overwrite question, or a folder that does not exist).
struct DialogScript {
  std::wstring typedName;
  int answerToMessage = 0;  // the button pressed in the dialog's message box
  bool cancelAfterMessage = false;
  int typeChosen = -1;  // the item chosen in the type list before confirming; -1 none
};

// What the test saw while the dialog was open.
struct SeenDialog {
  std::string offeredName;
  std::string filter;
  std::string folder;  // the folder it opened in
  bool readOnlyBoxShown = false;
  bool messageShown = false;
  int typeCount = 0;
};

enum class Stage { fill, afterConfirm, cancel, done };

DialogScript script;
SeenDialog seen;
Stage stage = Stage::fill;
HWND fileDialog = nullptr;

struct Search {
  HWND owner;
  HWND found;
};

BOOL CALLBACK findOwnedDialog(HWND top, LPARAM data) {
  auto* search = reinterpret_cast<Search*>(data);
  wchar_t className[32] = {};
  GetClassNameW(top, className, 32);
  if (std::wstring(className) != L"#32770" || !IsWindowVisible(top)) return TRUE;
  if (GetWindow(top, GW_OWNER) != search->owner) return TRUE;
  search->found = top;
  return FALSE;
}

// A visible dialog of this thread owned by `owner`, or nullptr.
HWND dialogOwnedBy(HWND owner) {
  Search search{owner, nullptr};
  EnumThreadWindows(GetCurrentThreadId(), findOwnedDialog, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

void press(HWND dialog, int button) {
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
}

// The file-name field: an edit box, or a combo box with one, as the system's dialog has it.
HWND fileNameField(HWND dialog) {
  const HWND edit = GetDlgItem(dialog, edt1);
  return edit ? edit : GetDlgItem(dialog, cmb13);
}

void fillAndConfirm() {
  fileDialog = dialogOwnedBy(app::mainWindow().handle());
  if (!fileDialog) return;  // not open yet: the timer comes again
  const HWND name = fileNameField(fileDialog);
  seen.offeredName = textOf(name);
  const HWND types = GetDlgItem(fileDialog, cmb1);
  seen.filter = textOf(types);
  seen.typeCount = static_cast<int>(SendMessageW(types, CB_GETCOUNT, 0, 0));
  if (script.typeChosen >= 0) {
    SendMessageW(types, CB_SETCURSEL, static_cast<WPARAM>(script.typeChosen), 0);
    // What the list sends its dialog when the user picks an item.
    for (const WORD notice : {CBN_SELCHANGE, CBN_SELENDOK}) {
      SendMessageW(fileDialog, WM_COMMAND, MAKEWPARAM(cmb1, notice),
                   reinterpret_cast<LPARAM>(types));
    }
  }
  std::wstring folder(32768, L'\0');
  const LRESULT length = SendMessageW(fileDialog, CDM_GETFOLDERPATH, folder.size(),
                                      reinterpret_cast<LPARAM>(folder.data()));
  folder.resize(length > 0 ? static_cast<size_t>(length) - 1 : 0);
  seen.folder = toUtf8(folder);
  const HWND readOnly = GetDlgItem(fileDialog, chx1);
  seen.readOnlyBoxShown = readOnly && IsWindowVisible(readOnly);
  SetWindowTextW(name, script.typedName.c_str());
  press(fileDialog, IDOK);
  stage = Stage::afterConfirm;
}

void answerMessage(UINT_PTR timer) {
  if (!IsWindow(fileDialog)) {  // closed without a question
    KillTimer(nullptr, timer);
    stage = Stage::done;
    return;
  }
  const HWND message = dialogOwnedBy(fileDialog);
  if (!message) return;
  seen.messageShown = true;
  press(message, script.answerToMessage);
  stage = script.cancelAfterMessage ? Stage::cancel : Stage::done;
  if (stage == Stage::done) KillTimer(nullptr, timer);
}

void CALLBACK driveTheDialog(HWND, UINT, UINT_PTR timer, DWORD) {
  switch (stage) {
    case Stage::fill:
      fillAndConfirm();
      break;
    case Stage::afterConfirm:
      answerMessage(timer);
      break;
    case Stage::cancel:
      if (dialogOwnedBy(fileDialog)) return;  // the message is still closing
      KillTimer(nullptr, timer);
      press(fileDialog, IDCANCEL);
      stage = Stage::done;
      break;
    case Stage::done:
      KillTimer(nullptr, timer);
      break;
  }
}

// Save As through the system's own dialog, driven as a user drives it.
class RealSaveFileDialogTest : public DraftWindowsTest {
 protected:
  void SetUp() override {
    DraftWindowsTest::SetUp();
    app::showRows({{"00:00:01,000 --> 00:00:02,500", "你好"}});
    app::sharedState().currentDraftName = "Demo";
    app::mainWindow().comboBox(app::kSaveStyleList).setSelection(1);
  }
  // Save As pressed with the mouse, or with Space once the keyboard has reached the button.
  void saveAs(const DialogScript& with, bool byKeyboard = false) {
    script = with;
    seen = {};
    stage = Stage::fill;
    fileDialog = nullptr;
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, driveTheDialog);
    const HWND button = app::mainWindow().control(app::kSaveAsButton).handle();
    if (byKeyboard) {
      SetFocus(button);
      pressKey(button, VK_SPACE);
    } else {
      click(button, {20, 20});
    }
    KillTimer(nullptr, timer);
    EXPECT_NE(fileDialog, nullptr) << "the dialog opened";
    EXPECT_FALSE(IsWindow(fileDialog)) << "and was closed when Save As returned";
  }
  std::wstring inSaved(const std::wstring& name) { return (saved.path() / name).wstring(); }

  TempFolder saved;
};

TEST_F(RealSaveFileDialogTest, OffersTheNameAndFilterWithoutAReadOnlyBoxAndAddsTheExtension) {
  saveAs({inSaved(L"别名")});
  EXPECT_EQ(seen.offeredName, "Demo.srt");
  EXPECT_EQ(seen.filter, "字幕文件(*.srt)");
  // Wine's save dialog never shows this box, whatever the flags; Windows shows it unless hidden.
  EXPECT_FALSE(seen.readOnlyBoxShown);
  EXPECT_FALSE(seen.messageShown);
  EXPECT_TRUE(std::filesystem::exists(inSaved(L"别名.srt")));
  EXPECT_EQ(status(), " 另存为 " + toUtf8(inSaved(L"别名.srt")) + "  成功！");
}

// Not in the program's own folder: where the user keeps the subtitles. A name typed alone is saved
// there, and the focus is back on Save As, however it was pressed.
TEST_F(RealSaveFileDialogTest, OpensInTheSaveFolderAndGivesTheFocusBackToSaveAs) {
  app::mainWindow().edit(app::kSaveFolderBox).setText(saved.text());
  const HWND button = app::mainWindow().control(app::kSaveAsButton).handle();
  for (bool byKeyboard : {false, true}) {
    const std::wstring name = byKeyboard ? L"键盘" : L"鼠标";
    saveAs({name}, byKeyboard);
    EXPECT_EQ(seen.folder + "\\", saved.text());
    EXPECT_TRUE(std::filesystem::exists(inSaved(name + L".srt"))) << toUtf8(name);
    EXPECT_EQ(GetActiveWindow(), window);
    EXPECT_EQ(GetFocus(), button) << (byKeyboard ? "Space" : "a click");
  }
}

TEST_F(RealSaveFileDialogTest, ReplacingAnExistingFileIsAskedFirst) {
  saved.writeFile("Demo.srt", "earlier");
  const std::string before = status();
  saveAs({inSaved(L"Demo.srt"), IDNO, true});
  EXPECT_TRUE(seen.messageShown) << "the overwrite question";
  EXPECT_EQ(status(), before) << "declined and cancelled: nothing saved";
  EXPECT_EQ(std::filesystem::file_size(inSaved(L"Demo.srt")), 7u);

  saveAs({inSaved(L"Demo.srt"), IDYES, false});
  EXPECT_TRUE(seen.messageShown);
  EXPECT_GT(std::filesystem::file_size(inSaved(L"Demo.srt")), 7u) << "replaced";
  EXPECT_EQ(status(), " 另存为 " + toUtf8(inSaved(L"Demo.srt")) + "  成功！");
}

TEST_F(RealSaveFileDialogTest, AFolderThatDoesNotExistIsRefusedByTheDialog) {
  const std::string before = status();
  saveAs({inSaved(L"missing\\Demo.srt"), IDOK, true});
  EXPECT_TRUE(seen.messageShown) << "the dialog says the folder is missing";
  EXPECT_EQ(status(), before);
  EXPECT_TRUE(saved.names().empty());
}

// All six types are offered, the style's first; the extension the name ends in decides the
// format, whether typed or added by the dialog for the type chosen; the style stays as it was.
TEST_F(RealSaveFileDialogTest, OffersAllSixTypesAndTheNamesExtensionDecidesTheFormat) {
  saveAs({inSaved(L"named.vtt")});
  EXPECT_EQ(seen.typeCount, 6);
  EXPECT_EQ(seen.filter, "字幕文件(*.srt)");
  EXPECT_TRUE(fileBytes(toUtf8(inSaved(L"named.vtt"))).starts_with("WEBVTT"));

  saveAs({inSaved(L"别名"), 0, false, 5});  // the type list: srt, txt, vtt, ass, lrc, json
  EXPECT_TRUE(fileBytes(toUtf8(inSaved(L"别名.json"))).starts_with("{\"rows\":["))
      << "the dialog added the chosen type's extension";
  EXPECT_EQ(app::mainWindow().comboBox(app::kSaveStyleList).selection(), 1);
}

// The user points Save As at the draft's own file and answers the system's "replace?" with yes:
// the draft stays byte for byte.
TEST_F(RealSaveFileDialogTest, ADraftsOwnFileIsRefusedEvenAfterTheSystemsQuestion) {
  const std::string draft = "{\"materials\":{\"texts\":[]}}";
  saved.writeFile("Demo/draft_content.json", draft);
  saveAs({inSaved(L"Demo\\draft_content.json"), IDYES, false});
  EXPECT_TRUE(seen.messageShown) << "the overwrite question";
  EXPECT_EQ(status(), " 不能覆盖剪映的草稿文件");
  EXPECT_EQ(fileBytes(toUtf8(inSaved(L"Demo\\draft_content.json"))), draft);
  EXPECT_EQ(TempFolder::namesIn(saved.path() / L"Demo"),
            std::vector<std::string>{"draft_content.json"});
}

// Save As pointed at a link to the draft's document, or at a file the editor keeps beside it in
// the draft folder, with the system's "replace?" answered yes: nothing is written, and the status
// says why.
TEST_F(RealSaveFileDialogTest, LinksToTheDraftAndTheEditorsOtherFilesAreRefused) {
  const std::string draft = draftWithSubtitles({"第一句"});
  const std::filesystem::path draftFile = drafts.writeFile("A/draft_content.json", draft);
  const char* const editorsFiles[] = {"draft_content.json.bak", "template-2.tmp",
                                      "draft_virtual_store.json"};
  for (const char* name : editorsFiles) drafts.writeFile(std::string("A/") + name, "editor's");
  app::mainWindow().comboBox(app::kAutoSaveModeList).setSelection(0);
  listDrafts(1);
  doubleClickDraft("A");
  ASSERT_TRUE(makeLinuxLink(draftFile.wstring(), inSaved(L"link.srt")));
  ASSERT_TRUE(CreateHardLinkW(inSaved(L"hard.srt").c_str(), draftFile.c_str(), nullptr));
  for (const wchar_t* name : {L"link.srt", L"hard.srt"}) {
    saveAs({inSaved(name), IDYES, false});
    EXPECT_TRUE(seen.messageShown) << "the overwrite question";
    EXPECT_EQ(status(), " 不能覆盖剪映的草稿文件") << toUtf8(name);
  }
  EXPECT_EQ(fileBytes(TempFolder::utf8(draftFile)), draft) << "byte for byte";
  for (const wchar_t* name : {L"draft_content.json.bak", L"template-2.tmp"}) {
    const std::wstring path = (draftFile.parent_path() / name).wstring();
    saveAs({path, IDYES, false});
    EXPECT_TRUE(seen.messageShown) << "the overwrite question";
    EXPECT_EQ(status(),
              " " + toUtf8(path) + "  保存失败：不能覆盖剪映草稿文件夹中不是本程序保存的文件");
  }
  for (const char* name : editorsFiles) {
    EXPECT_EQ(fileBytes(TempFolder::utf8(draftFile.parent_path() / name)), "editor's") << name;
  }
  EXPECT_EQ(TempFolder::namesIn(draftFile.parent_path()).size(), 4u) << "no file made there";
  // Gone on the Linux side: Wine deleting the link would delete the draft it leads to.
  EXPECT_TRUE(runOnLinux(L"rm '" + linuxPathOf(inSaved(L"link.srt")) + L"'"));
}

}  // namespace
}  // namespace talvoren::test
