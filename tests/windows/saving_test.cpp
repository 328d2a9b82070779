#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/control_names.h"
#include "app/main_window.h"
#include "app/shared_state.h"
#include "desktop/save_status.h"
#include "draft_test_drafts.h"
#include "drafts/subtitle_row.h"
#include "export/export_text.h"
#include "file_times_set.h"
#include "gui/folder_browser.h"
#include "gui/save_file_dialog.h"
#include "platform/local_time.h"
#include "platform/owned_handle_win.h"
#include "question_answers.h"
#include "window_probe.h"

namespace talvoren::test {
namespace {

const std::vector<SubtitleRow> kRows = {{"00:00:01,000 --> 00:00:02,500", "Hello"},
                                        {"00:00:03,000 --> 00:00:04,000", "你好😀"}};
// The rows' file bytes, written out by hand: the mark, CR LF between lines, no final break, and
// each character as its UTF-8 bytes (three for the ideographs, four for the emoji).
const std::string kSubRipBytes =
    "\xEF\xBB\xBF"
    "1\r\n00:00:01,000 --> 00:00:02,500\r\nHello\r\n\r\n"
    "2\r\n00:00:03,000 --> 00:00:04,000\r\n\xE4\xBD\xA0\xE5\xA5\xBD\xF0\x9F\x98\x80";
const std::string kPlainBytes = "\xEF\xBB\xBFHello\r\n\xE4\xBD\xA0\xE5\xA5\xBD\xF0\x9F\x98\x80";
const std::string kMark = "\xEF\xBB\xBF";
// A file the user corrected after a save.
const std::string kEdited = kMark + "1\r\n00:00:00,000 --> 00:00:01,500\r\n第一句（用户改过）";

std::string readFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

std::filesystem::path inFolder(const TempFolder& folder, const std::string& utf8Name) {
  return folder.path() / std::filesystem::path(std::u8string(utf8Name.begin(), utf8Name.end()));
}

// Counts the success texts the status bar is given: each is one save, whatever caused it.
int successesShown = 0;
HHOOK statusHook = nullptr;

LRESULT CALLBACK watchStatus(int code, WPARAM wParam, LPARAM lParam) {
  const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && sent->message == SB_SETTEXTW && LOBYTE(sent->wParam) == 0 &&
      toUtf8(reinterpret_cast<const wchar_t*>(sent->lParam)).find("成功！") != std::string::npos &&
      toUtf8(reinterpret_cast<const wchar_t*>(sent->lParam)).find("解析") == std::string::npos) {
    ++successesShown;
  }
  return CallNextHookEx(statusHook, code, wParam, lParam);
}

// The main window after a first start, saving into a folder of the test's own under the draft
// name Demo; the save-file dialog is answered by the test.
class SavingTest : public DraftWindowsTest {
 protected:
  void SetUp() override {
    DraftWindowsTest::SetUp();
    app::mainWindow().edit(app::kSaveFolderBox).setText(saved.text());
    app::sharedState().currentDraftName = "Demo";
    successesShown = 0;
    statusHook = SetWindowsHookExW(WH_CALLWNDPROC, watchStatus, nullptr, GetCurrentThreadId());
    savedDialog = std::exchange(gui::saveFileDialog(),
                                [this](HWND owner, const gui::SaveFileRequest& request) {
                                  requests.push_back(request);
                                  dialogOwner = owner;
                                  return answer;
                                });
  }
  void TearDown() override {
    gui::saveFileDialog() = std::move(savedDialog);
    UnhookWindowsHookEx(statusHook);
    DraftWindowsTest::TearDown();
  }

  void fillTable() { app::showRows(kRows); }
  static void select(const char* list, int index) {
    app::mainWindow().comboBox(list).setSelection(index);
  }
  static void clickButton(const char* name) {
    click(app::mainWindow().control(name).handle(), {20, 20});
  }
  // Draft A of two subtitles, last saved by the editor at `draftTime`, listed; SubRip and the
  // auto-save mode given chosen. Its draft file.
  std::filesystem::path listDraftSavedAnHourAgo(int mode) {
    const auto draftFile =
        drafts.writeFile("A/draft_content.json", draftWithSubtitles({"第一句", "第二句"}));
    EXPECT_TRUE(setLastWrite(draftFile, draftTime));
    listDrafts(1);
    select(app::kSaveStyleList, 1);
    select(app::kAutoSaveModeList, mode);
    return draftFile;
  }
  // The program started again; the test chooses the style and mode as before (choices made by
  // the test's code are not stored).
  void restartAfterReading(int mode) {
    restartProgram();
    app::mainWindow().edit(app::kSaveFolderBox).setText(saved.text());
    select(app::kSaveStyleList, 1);
    select(app::kAutoSaveModeList, mode);
  }
  static void tick() {
    PostMessageW(app::mainWindow().handle(), WM_TIMER,
                 app::mainWindow().timer(app::kAutoSaveTimer).id(), 0);
    pumpMessages();
  }
  // The timed message at some moment between `before` and now.
  static bool isTimedSuccess(const std::string& text, const LocalDateTime& before) {
    const std::string start = " 定时保存成功！";
    return text == start + dateTimeText(before) ||
           text == start + dateTimeText(currentLocalDateTime());
  }

  TempFolder saved;
  const int64_t draftTime = std::time(nullptr) - 3600;
  gui::SaveFileDialog savedDialog;
  std::string answer;
  std::vector<gui::SaveFileRequest> requests;
  HWND dialogOwner = nullptr;
};

TEST_F(SavingTest, SaveWritesFolderPlusDraftNamePlusExtensionAndSaysSo) {
  fillTable();
  const struct {
    int style, mode;
    const char* file;
    const std::string& bytes;
    const char* status;  // nullptr: the timed message
  } cases[] = {
      {1, 0, "Demo.srt", kSubRipBytes, " Demo.srt  保存成功！"},
      {0, 0, "Demo.txt", kPlainBytes, " Demo.txt  保存成功！"},
      {1, 1, "Demo.srt", kSubRipBytes, " Demo.srt  首次保存成功！"},
      {0, 1, "Demo.txt", kPlainBytes, " Demo.txt  首次保存成功！"},
      {-1, -1, "Demo.srt", kSubRipBytes, " Demo.srt  首次保存成功！"},  // nothing selected
      {1, 2, "Demo.srt", kSubRipBytes, nullptr},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(inFolder(saved, c.file));
    select(app::kSaveStyleList, c.style);
    select(app::kAutoSaveModeList, c.mode);
    const LocalDateTime before = currentLocalDateTime();
    clickButton(app::kSaveButton);
    const std::string label = std::string(c.file) + " in mode " + std::to_string(c.mode);
    EXPECT_EQ(readFile(inFolder(saved, c.file)), c.bytes) << label;
    if (c.status) {
      EXPECT_EQ(status(), c.status) << label;
    } else {
      EXPECT_TRUE(isTimedSuccess(status(), before)) << status();
    }
  }
  EXPECT_EQ(successesShown, static_cast<int>(std::size(cases)));
  EXPECT_EQ(saved.names(), (std::vector<std::string>{"Demo.srt", "Demo.txt"})) << "nothing else";
}

// Save with no rows writes nothing, before any draft and after a draft that gave none, and an
// earlier file of that name stays as it was.
TEST_F(SavingTest, SaveOnAnEmptyTableWritesNothingAndSaysSo) {
  app::sharedState().currentDraftName.clear();
  clickButton(app::kSaveButton);
  EXPECT_TRUE(saved.names().empty());
  EXPECT_EQ(status(), " 没有可保存的字幕");

  drafts.makeFolder("X");  // no draft file: no subtitles
  listDrafts(1);
  saved.writeFile("X.srt", "earlier subtitles");
  select(app::kSaveStyleList, 1);
  doubleClickDraft("X");
  ASSERT_EQ(table().rowCount(), 0);
  clickButton(app::kSaveButton);
  EXPECT_EQ(status(), " 没有可保存的字幕");
  EXPECT_EQ(readFile(inFolder(saved, "X.srt")), "earlier subtitles");
  EXPECT_EQ(saved.names(), std::vector<std::string>{"X.srt"});
  EXPECT_EQ(successesShown, 0);
}

// Holds a file open without sharing it, as another program may.
class HeldOpen {
 public:
  explicit HeldOpen(const std::filesystem::path& path)
      : handle_(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)) {}
  HeldOpen(const HeldOpen&) = delete;
  HeldOpen& operator=(const HeldOpen&) = delete;
  bool held() const { return static_cast<bool>(handle_); }

 private:
  OwnedHandle handle_;
};

TEST_F(SavingTest, AFailedSaveWritesNothingAndReplacesTheSuccessWithTheReason) {
  fillTable();
  const std::string failure = " Demo.srt  保存失败：";
  {
    clickButton(app::kSaveButton);
    ASSERT_EQ(status(), " Demo.srt  保存成功！");
    // Only the save folder is made again, never the folders above it.
    app::mainWindow().edit(app::kSaveFolderBox).setText(saved.text() + "gone\\missing\\");
    clickButton(app::kSaveButton);
    EXPECT_TRUE(status().starts_with(failure)) << status();
    EXPECT_GT(status().size(), failure.size()) << "the system's reason follows";
    EXPECT_FALSE(std::filesystem::exists(inFolder(saved, "gone")));
  }
  {
    const TempFolder other;
    app::mainWindow().edit(app::kSaveFolderBox).setText(other.text());
    clickButton(app::kSaveButton);
    ASSERT_EQ(status(), " Demo.srt  保存成功！");
    app::mainWindow().edit(app::kSaveFolderBox).setText(saved.text());
    saved.writeFile("Demo.srt", "earlier");
    const HeldOpen held(inFolder(saved, "Demo.srt"));
    ASSERT_TRUE(held.held());
    // Not a file the program wrote: Save asks first, and the user lets it replace the file.
    const QuestionAnswers replace({IDYES});
    clickButton(app::kSaveButton);
    EXPECT_TRUE(status().starts_with(failure)) << status();
  }
  EXPECT_EQ(readFile(inFolder(saved, "Demo.srt")), "earlier") << "the earlier file is intact";
  EXPECT_EQ(saved.names(), std::vector<std::string>{"Demo.srt"}) << "no partial file left";
  EXPECT_EQ(successesShown, 2);
}

// A file the user set read-only is theirs to keep: Save says why it did not write it, and neither
// Save nor the timed save replaces it. (Wine would let the rename replace it.)
TEST_F(SavingTest, AReadOnlyFileIsNeverReplaced) {
  fillTable();
  const auto file = saved.writeFile("Demo.srt", "kept");
  ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
  select(app::kSaveStyleList, 1);
  {
    const QuestionAnswers replace({IDYES});
    clickButton(app::kSaveButton);
  }
  EXPECT_TRUE(status().starts_with(" Demo.srt  保存失败：")) << status();
  select(app::kAutoSaveModeList, 2);
  tick();
  // A file the program never wrote is left by the timed save before its rights are even asked.
  EXPECT_EQ(status(), " 已有 Demo.srt（不是本程序保存的），未覆盖");
  EXPECT_EQ(readFile(file), "kept");
  EXPECT_TRUE(GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(saved.names(), std::vector<std::string>{"Demo.srt"}) << "no partial file left";
  EXPECT_EQ(successesShown, 0);
  SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(SavingTest, OnlyModeOneSavesAfterEveryDraftDoubleClick) {
  drafts.writeFile("A/draft_content.json", draftWithSubtitles({"第一句", "第二句"}));
  drafts.makeFolder("X");  // no draft file: no subtitles
  listDrafts(2);
  select(app::kSaveStyleList, 1);
  for (const int mode : {0, 2}) {
    select(app::kAutoSaveModeList, mode);
    doubleClickDraft("A");
    ASSERT_EQ(table().rowCount(), 2);
    EXPECT_EQ(successesShown, 0) << "mode " << mode;
  }
  EXPECT_TRUE(saved.names().empty());

  select(app::kAutoSaveModeList, 1);
  const std::string draftA = kMark +
                             "1\r\n00:00:00,000 --> 00:00:01,500\r\n第一句\r\n\r\n"
                             "2\r\n00:00:01,500 --> 00:00:03,000\r\n第二句";
  for (const int loaded : {1, 2}) {
    std::filesystem::remove(inFolder(saved, "A.srt"));
    doubleClickDraft("A");
    EXPECT_EQ(successesShown, loaded) << "one save per double-click";
    EXPECT_EQ(status(), " A.srt  首次保存成功！");
    EXPECT_EQ(readFile(inFolder(saved, "A.srt")), draftA);
  }
  doubleClickDraft("X");
  EXPECT_EQ(successesShown, 2) << "a draft without rows is not saved";
  EXPECT_EQ(status(), " 草稿：X  无字幕工程");
  EXPECT_EQ(saved.names(), std::vector<std::string>{"A.srt"});
}

// The draft's file from an earlier version holds good subtitles; a draft now encrypted, broken or
// unreadable must not replace them with nothing, and its own status text stays.
TEST_F(SavingTest, InModeOneADraftThatGivesNoRowsLeavesAnEarlierFileByteForByte) {
  const struct {
    const char* name;
    std::string content;  // of draft_content.json; empty: a folder stands in its place
    const char* status;
  } cases[] = {
      {"encrypted", std::string(300, 'Q') + "==", "草稿已加密，无法读取字幕"},
      {"broken", "{\"materials\": [1,,2]}", "草稿文件已损坏（"},
      {"unreadable", "", "草稿文件无法读取（"},
  };
  for (const auto& c : cases) {
    if (c.content.empty()) {
      drafts.makeFolder(std::string(c.name) + "/draft_content.json");
    } else {
      drafts.writeFile(std::string(c.name) + "/draft_content.json", c.content);
    }
  }
  listDrafts(std::size(cases));
  select(app::kSaveStyleList, 0);
  select(app::kAutoSaveModeList, 1);
  const std::string earlier = kMark + "旧的好字幕\r\n第二句";
  for (const auto& c : cases) {
    const std::string file = std::string(c.name) + ".txt";
    saved.writeFile(file, earlier);
    doubleClickDraft(c.name);
    EXPECT_EQ(readFile(inFolder(saved, file)), earlier) << c.name;
    EXPECT_TRUE(status().starts_with(" 草稿：" + std::string(c.name) + "  " + c.status))
        << status();
  }
  EXPECT_EQ(successesShown, 0);
}

TEST_F(SavingTest, ATickSavesOnlyWhileTheTableHasRowsAndTheTimerGoesOnAfterAFailure) {
  // The user's choice of the timed mode, then an interval long enough that only the test ticks.
  app::mainWindow().tabControl(app::kSettingsTabs).selectTab(1);
  const HWND modes = app::mainWindow().comboBox(app::kAutoSaveModeList).handle();
  SetFocus(modes);
  pressKey(modes, VK_END);
  ASSERT_EQ(app::mainWindow().comboBox(app::kAutoSaveModeList).selection(), 2);
  app::mainWindow().edit(app::kIntervalBox).setText("1000");
  gui::Timer& timer = app::mainWindow().timer(app::kAutoSaveTimer);
  ASSERT_EQ(timer.period(), 1000000);
  const std::string before = status();

  tick();
  EXPECT_TRUE(saved.names().empty()) << "an empty table is never saved by the timer";
  EXPECT_EQ(status(), before);

  fillTable();
  const LocalDateTime now = currentLocalDateTime();
  tick();
  EXPECT_EQ(readFile(inFolder(saved, "Demo.srt")), kSubRipBytes);
  EXPECT_TRUE(isTimedSuccess(status(), now)) << status();

  app::mainWindow().edit(app::kSaveFolderBox).setText(saved.text() + "gone\\missing\\");
  tick();
  EXPECT_TRUE(status().starts_with(" Demo.srt  保存失败：")) << status();
  EXPECT_EQ(timer.period(), 1000000) << "the timer goes on";
  EXPECT_EQ(successesShown, 1);
}

TEST_F(SavingTest, SaveAsWithAnEmptyTableOpensNoDialog) {
  const std::string before = status();
  clickButton(app::kSaveAsButton);
  EXPECT_TRUE(requests.empty());
  EXPECT_EQ(status(), before);
  EXPECT_TRUE(saved.names().empty());
}

TEST_F(SavingTest, SaveAsOffersTheStylesFilterExtensionAndNameAndCancellingChangesNothing) {
  fillTable();
  const std::string before = status();
  const struct {
    int style;
    const char* filter;
    const char* extension;
    const char* name;
  } cases[] = {
      {0, "文本文件(*.txt)|*.txt", "txt", "Demo.txt"},
      {1, "字幕文件(*.srt)|*.srt", "srt", "Demo.srt"},
      {-1, "字幕文件(*.srt)|*.srt", "srt", "Demo.srt"},
      {2, "WebVTT 字幕文件(*.vtt)|*.vtt", "vtt", "Demo.vtt"},
      {3, "ASS 字幕文件(*.ass)|*.ass", "ass", "Demo.ass"},
      {4, "LRC 歌词文件(*.lrc)|*.lrc", "lrc", "Demo.lrc"},
      {5, "JSON 文件(*.json)|*.json", "json", "Demo.json"},
  };
  answer = "";
  for (const auto& c : cases) {
    select(app::kSaveStyleList, c.style);
    requests.clear();
    clickButton(app::kSaveAsButton);
    ASSERT_EQ(requests.size(), 1u) << "style " << c.style;
    EXPECT_TRUE(requests[0].filter.starts_with(std::string(c.filter) + "|")) << "first of six";
    EXPECT_EQ(requests[0].defaultExtension, c.extension);
    EXPECT_EQ(requests[0].initialName, c.name);
    EXPECT_EQ(dialogOwner, window);
  }
  EXPECT_EQ(status(), before);
  EXPECT_TRUE(saved.names().empty());
}

TEST_F(SavingTest, SaveAsWritesTheChosenPathAndSaysSoOrSaysWhyNot) {
  fillTable();
  select(app::kSaveStyleList, 0);
  answer = TempFolder::utf8(inFolder(saved, "另一个名字.txt"));
  clickButton(app::kSaveAsButton);
  EXPECT_EQ(readFile(inFolder(saved, "另一个名字.txt")), kPlainBytes);
  EXPECT_EQ(status(), " 另存为 " + answer + "  成功！");

  answer = TempFolder::utf8(inFolder(saved, "missing")) + "\\x.txt";
  clickButton(app::kSaveAsButton);
  EXPECT_TRUE(status().starts_with(" " + answer + "  保存失败：")) << status();
  EXPECT_EQ(saved.names(), std::vector<std::string>{"另一个名字.txt"});
  EXPECT_EQ(successesShown, 1);
}

// The typed extension decides the format, whatever the style: the dialog offers all six types,
// the style's first, and what is chosen in it is no new style.
TEST_F(SavingTest, SaveAsWritesTheFormatOfTheTypedExtensionAndKeepsTheStyle) {
  fillTable();
  select(app::kSaveStyleList, 1);
  const std::string settings = readFile(app::sharedState().settingsPath);
  answer = TempFolder::utf8(inFolder(saved, "named.vtt"));
  clickButton(app::kSaveAsButton);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].filter,
            "字幕文件(*.srt)|*.srt|文本文件(*.txt)|*.txt|WebVTT 字幕文件(*.vtt)|*.vtt"
            "|ASS 字幕文件(*.ass)|*.ass|LRC 歌词文件(*.lrc)|*.lrc|JSON 文件(*.json)|*.json");
  const std::string written = readFile(inFolder(saved, "named.vtt"));
  EXPECT_TRUE(written.starts_with("WEBVTT")) << written;
  EXPECT_EQ(written, exportFileBytes(app::importedRows(), 2));
  EXPECT_EQ(status(), " 另存为 " + answer + "  成功！");
  EXPECT_EQ(app::mainWindow().comboBox(app::kSaveStyleList).selection(), 1);
  EXPECT_EQ(readFile(app::sharedState().settingsPath), settings) << "the stored style stays";
}

// Answering the system's "replace?" for the draft's own file must not turn the project into
// subtitles: every file of the editor's is refused, and nothing is written.
TEST_F(SavingTest, SaveAsNeverWritesOverADraft) {
  const auto draftFile =
      drafts.writeFile("A/draft_content.json", draftWithSubtitles({"第一句", "第二句"}));
  const std::string draft = readFile(draftFile);
  listDrafts(1);
  doubleClickDraft("A");
  ASSERT_EQ(table().rowCount(), 2);
  for (const char* chosen : {"A\\draft_content.json", "A\\Draft_Content.JSON", "A\\draft_info.json",
                             "A\\draft_meta_info.json", "A\\Timelines\\字幕.srt"}) {
    answer = drafts.text() + chosen;
    clickButton(app::kSaveAsButton);
    EXPECT_EQ(status(), " 不能覆盖剪映的草稿文件") << chosen;
  }
  EXPECT_EQ(readFile(draftFile), draft) << "byte for byte";
  EXPECT_EQ(TempFolder::namesIn(draftFile.parent_path()),
            std::vector<std::string>{"draft_content.json"});
  EXPECT_EQ(successesShown, 0);
}

// A link in the save folder under the name the draft's file takes, leading to the draft's own
// document: Save (whose question would let a file not its own be replaced), the save after
// reading and the timed save write nothing through it, whether it is a symbolic link, a chain of
// them or a hard link. Wine makes no symbolic links itself: they are made on the Linux side.
TEST_F(SavingTest, NoSaveWritesThroughALinkOntoTheDraftsDocument) {
  const std::filesystem::path draftFile =
      drafts.writeFile("A/draft_content.json", draftWithSubtitles({"第一句", "第二句"}));
  const std::string draft = readFile(draftFile);
  listDrafts(1);
  select(app::kSaveStyleList, 1);
  select(app::kAutoSaveModeList, 0);
  doubleClickDraft("A");
  ASSERT_EQ(table().rowCount(), 2);
  const auto linked = [&](const TempFolder& folder, const char* name) {
    return makeLinuxLink(draftFile.wstring(), inFolder(folder, name).wstring());
  };
  const struct {
    const char* what;
    std::function<bool(const TempFolder&)> make;  // the link A.srt in the folder
  } links[] = {
      {"a symbolic link", [&](const TempFolder& folder) { return linked(folder, "A.srt"); }},
      {"a chain of links",
       [&](const TempFolder& folder) {
         return linked(folder, "first.srt") &&
                makeLinuxLink(inFolder(folder, "first.srt").wstring(),
                              inFolder(folder, "A.srt").wstring());
       }},
      {"a hard link",
       [&](const TempFolder& folder) {
         return CreateHardLinkW(inFolder(folder, "A.srt").c_str(), draftFile.c_str(), nullptr) != 0;
       }},
  };
  const std::string refused = " 不能覆盖剪映的草稿文件";
  // Each kind in a save folder of its own, which goes on the Linux side: Wine deleting a link
  // there would delete the draft it leads to.
  std::vector<std::unique_ptr<TempFolder>> folders;
  for (const auto& link : links) {
    SCOPED_TRACE(link.what);
    const TempFolder& folder = *folders.emplace_back(std::make_unique<TempFolder>());
    ASSERT_TRUE(link.make(folder));
    app::mainWindow().edit(app::kSaveFolderBox).setText(folder.text());
    {
      select(app::kAutoSaveModeList, 0);
      const QuestionAnswers replace({IDYES});
      clickButton(app::kSaveButton);
      EXPECT_TRUE(replace.asked().empty()) << "refused before any question";
      EXPECT_EQ(status(), refused);
    }
    select(app::kAutoSaveModeList, 1);
    doubleClickDraft("A");
    EXPECT_EQ(status(), refused) << "the save after reading";
    select(app::kAutoSaveModeList, 2);
    tick();
    EXPECT_EQ(status(), refused) << "the timed save";
    EXPECT_EQ(readFile(draftFile), draft) << "byte for byte";
  }
  EXPECT_EQ(TempFolder::namesIn(draftFile.parent_path()),
            std::vector<std::string>{"draft_content.json"});
  EXPECT_EQ(successesShown, 0);
  for (const auto& folder : folders) {
    EXPECT_TRUE(runOnLinux(L"rm -r '" + linuxPathOf(folder->path().wstring()) + L"'"));
  }
}

TEST_F(SavingTest, ASaveFolderThatIsAFileIsSaidToBeOne) {
  fillTable();
  select(app::kSaveStyleList, 1);
  saved.writeFile("不是文件夹", "a file");
  app::mainWindow().edit(app::kSaveFolderBox).setText(saved.text() + "不是文件夹\\");
  clickButton(app::kSaveButton);
  EXPECT_EQ(status(), " 保存路径不是文件夹");
  EXPECT_EQ(saved.names(), std::vector<std::string>{"不是文件夹"});
}

TEST_F(SavingTest, ASaveFolderDeletedMeanwhileIsMadeAgain) {
  fillTable();
  select(app::kSaveStyleList, 1);
  const std::filesystem::path folder = saved.makeFolder("字幕保存");
  app::mainWindow().edit(app::kSaveFolderBox).setText(TempFolder::utf8(folder) + "\\");
  std::filesystem::remove(folder);
  clickButton(app::kSaveButton);
  EXPECT_EQ(status(), " Demo.srt  保存成功！");
  EXPECT_EQ(readFile(folder / "Demo.srt"), kSubRipBytes);
}

// A file the user corrected by hand after the program saved it is theirs: the save after reading
// leaves it and says so, however new the draft, also after a restart; Save asks first.
TEST_F(SavingTest, TheSaveAfterReadingLeavesAFileChangedOutsideWhateverTheDraftsTime) {
  const std::filesystem::path draftFile = listDraftSavedAnHourAgo(1);
  doubleClickDraft("A");
  ASSERT_EQ(status(), " A.srt  首次保存成功！");
  const std::filesystem::path file = inFolder(saved, "A.srt");
  saved.writeFile("A.srt", kEdited);
  ASSERT_TRUE(setLastWrite(file, draftTime + 60));
  ASSERT_TRUE(setLastWrite(draftFile, draftTime + 120));
  for (const bool restarted : {false, true}) {
    if (restarted) restartAfterReading(1);
    doubleClickDraft("A");
    EXPECT_EQ(readFile(file), kEdited) << "restarted " << restarted;
    EXPECT_EQ(status(), " 已有修改过的 A.srt，未覆盖") << "restarted " << restarted;
  }

  const QuestionAnswers keep({IDNO});
  clickButton(app::kSaveButton);
  ASSERT_EQ(keep.asked().size(), 1u);
  EXPECT_EQ(keep.asked()[0].text, "A.srt 在程序外被修改过，是否覆盖？");
  EXPECT_EQ(readFile(file), kEdited);
  EXPECT_EQ(successesShown, 1);
}

// A file the program wrote and nobody changed is replaced by the save after reading, across a
// restart, when the editor has changed the draft's words, whatever the times say.
TEST_F(SavingTest, TheSaveAfterReadingReplacesItsOwnFileAcrossARestart) {
  const std::filesystem::path draftFile = listDraftSavedAnHourAgo(1);
  doubleClickDraft("A");
  ASSERT_EQ(status(), " A.srt  首次保存成功！");
  const std::filesystem::path file = inFolder(saved, "A.srt");
  restartAfterReading(1);
  drafts.writeFile("A/draft_content.json", draftWithSubtitles({"第一句（剪映改过）", "第二句"}));
  ASSERT_TRUE(setLastWrite(draftFile, draftTime - 60)) << "older than the file";
  doubleClickDraft("A");
  EXPECT_EQ(status(), " A.srt  首次保存成功！");
  EXPECT_NE(readFile(file).find("第一句（剪映改过）"), std::string::npos);
}

// The timed save leaves a file the program did not write, however new the draft; the file it
// writes for the table on show is its own, and each later tick writes the corrections made in the
// table.
TEST_F(SavingTest, TheTimedSaveLeavesAFileItDidNotWriteAndKeepsWritingTheTableBeingEdited) {
  const std::filesystem::path draftFile = listDraftSavedAnHourAgo(2);
  const std::filesystem::path file = saved.writeFile("A.srt", kEdited);
  ASSERT_TRUE(setLastWrite(file, draftTime + 60));
  doubleClickDraft("A");
  ASSERT_EQ(table().rowCount(), 2);

  ASSERT_TRUE(setLastWrite(draftFile, draftTime + 120));
  tick();
  EXPECT_EQ(readFile(file), kEdited);
  EXPECT_EQ(status(), " 已有 A.srt（不是本程序保存的），未覆盖");

  std::filesystem::remove(file);
  LocalDateTime now = currentLocalDateTime();
  tick();
  EXPECT_EQ(readFile(file), exportFileBytes(app::importedRows(), 1));
  EXPECT_TRUE(isTimedSuccess(status(), now)) << status();

  for (const auto& [row, words] : {std::pair{0, L"第一句（改）"}, std::pair{1, L"第二句（改）"}}) {
    correctText(row, words);
    ASSERT_EQ(table().cell(row, 1), toUtf8(words));
    now = currentLocalDateTime();
    tick();
    EXPECT_EQ(readFile(file), exportFileBytes(app::importedRows(), 1)) << "row " << row;
    EXPECT_NE(readFile(file).find(toUtf8(words)), std::string::npos) << "row " << row;
    EXPECT_TRUE(isTimedSuccess(status(), now)) << status();
  }

  saved.writeFile("A.srt", kEdited);
  tick();
  EXPECT_EQ(readFile(file), kEdited) << "changed outside since";
  EXPECT_EQ(status(), " 已有修改过的 A.srt，未覆盖");
}

// A dialog is modal over both windows: while Save As asks where, the draft list takes no
// double-click, and the file holds the rows of the draft the dialog was opened for.
TEST_F(SavingTest, WhileSaveAsAsksTheDraftListTakesNoDoubleClick) {
  drafts.writeFile("A/draft_content.json", draftWithSubtitles({"甲一", "甲二"}));
  drafts.writeFile("B/draft_content.json", draftWithSubtitles({"乙一", "乙二", "乙三"}));
  listDrafts(2);
  select(app::kSaveStyleList, 0);
  const HWND draftWindow = app::draftListWindow()->handle();
  const gui::TabControl& tabs = app::mainWindow().tabControl(app::kSettingsTabs);
  SetForegroundWindow(window);
  pumpMessages();
  // The user's double-click and then a click on the other tab, both through the X server: the
  // second is seen once the first has been dealt with.
  const auto doubleClickBThenSwitchTab = [&](int tab) {
    RECT header{};
    TabCtrl_GetItemRect(tabs.handle(), tab, &header);
    const POINT tabCentre{(header.left + header.right) / 2, (header.top + header.bottom) / 2};
    EXPECT_TRUE(xdotool(L"mousemove " +
                        screenPoint(draftList().handle(), rowCentre(draftRow("B"))) +
                        L" click --repeat 2 --delay 80 1 mousemove " +
                        screenPoint(tabs.handle(), tabCentre) + L" click 1"));
    EXPECT_TRUE(pumpUntil([&] { return tabs.selectedTab() == tab; }));
  };
  doubleClickDraft("A");
  ASSERT_EQ(column(table(), 1), (std::vector<std::string>{"甲一", "甲二"}));

  bool disabledWhileOpen = false;
  gui::saveFileDialog() = [&](HWND, const gui::SaveFileRequest& request) {
    requests.push_back(request);
    disabledWhileOpen = !IsWindowEnabled(draftWindow);
    doubleClickBThenSwitchTab(1);
    return TempFolder::utf8(inFolder(saved, request.initialName));
  };
  app::sharedState().currentDraftName = "A";
  clickButton(app::kSaveAsButton);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].initialName, "A.txt");
  EXPECT_TRUE(disabledWhileOpen);
  EXPECT_EQ(readFile(inFolder(saved, "A.txt")), kMark + "甲一\r\n甲二");
  EXPECT_EQ(column(table(), 1), (std::vector<std::string>{"甲一", "甲二"})) << "nothing imported";
  EXPECT_TRUE(IsWindowEnabled(draftWindow)) << "enabled again after the dialog";

  // The same double-click with no dialog open imports B: the check above could fail.
  doubleClickBThenSwitchTab(0);
  EXPECT_EQ(column(table(), 1), (std::vector<std::string>{"乙一", "乙二", "乙三"}));
}

// Either folder dialog, whatever it answers: the draft list window is disabled while it is open and
// enabled after.
TEST_F(SavingTest, EitherFolderDialogDisablesTheDraftListWindowWhileItIsOpen) {
  listDrafts(0);
  const HWND draftWindow = app::draftListWindow()->handle();
  int asked = 0;
  std::string chosen;
  const gui::FolderBrowser savedBrowser =
      std::exchange(gui::folderBrowser(), [&](HWND, std::string_view, std::string_view) {
        ++asked;
        EXPECT_FALSE(IsWindowEnabled(draftWindow)) << "dialog " << asked;
        return chosen;
      });
  for (const char* button : {app::kBrowseDraftFolderButton, app::kBrowseSaveFolderButton}) {
    for (const std::string& reply : {std::string(), saved.text() + "sub"}) {
      chosen = reply;
      SendMessageW(app::mainWindow().handle(), WM_COMMAND, MAKEWPARAM(0, BN_CLICKED),
                   reinterpret_cast<LPARAM>(app::mainWindow().control(button).handle()));
      EXPECT_TRUE(IsWindowEnabled(draftWindow)) << button << " answered '" << reply << "'";
    }
  }
  gui::folderBrowser() = savedBrowser;
  EXPECT_EQ(asked, 4);
}

}  // namespace
}  // namespace talvoren::test
