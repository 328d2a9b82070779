#pragma once

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/control_names.h"
#include "app/draft_list_handlers.h"
#include "app/draft_list_window.h"
#include "app/draft_listing.h"
#include "app/main_window.h"
#include "app/shared_state.h"
#include "app/subtitle_rows.h"
#include "draft_listing_wait.h"
#include "draft_with_subtitles.h"
#include "fresh_run_directory.h"
#include "gui/run_time.h"
#include "question_answers.h"
#include "support/temp_folder.h"
#include "window_probe.h"

namespace talvoren::test {

inline const std::vector<std::string> kWorkedTimes = {
    "00:00:00,000 --> 00:00:01,500",
    "00:00:01,500 --> 00:00:03,000",
    "00:00:03,000 --> 00:00:04,500",
};

// Drafts a test lists without a folder: the listing thread calls this in place of the system.
// `list` takes the folder, and may take the question whether the listing is still wanted too.
class ListedBy {
 public:
  // Marked as the program marks them, or not at all: the drafts keep the marks `list` gives.
  template <typename List>
  explicit ListedBy(List list, app::DraftListing::Marker mark = {}) : saved_(app::draftLister()) {
    if constexpr (std::is_invocable_v<List, const std::string&, const StopAsked&>) {
      app::draftLister().list = std::move(list);
    } else {
      app::draftLister().list = [list = std::move(list)](const std::string& folder,
                                                         const StopAsked&) { return list(folder); };
    }
    app::draftLister().mark = std::move(mark);
  }
  ~ListedBy() { app::draftLister() = std::move(saved_); }
  ListedBy(const ListedBy&) = delete;
  ListedBy& operator=(const ListedBy&) = delete;

 private:
  app::DraftListing::Lister saved_;
};

// The main window with its draft list window listing a draft folder of the test's own.
class DraftWindowsTest : public testing::Test {
 protected:
  void SetUp() override {
    gui::initialiseRunTime();
    if (!app::sharedStateExists()) app::createSharedState();
    ASSERT_TRUE(app::loadMainWindow());
    window = app::mainWindow().handle();
  }
  void TearDown() override {
    if (!app::mainWindow().isLoaded()) return;
    // Edits a test left in the table are dropped, and a batch under way is stopped.
    const QuestionAnswers answers({QuestionAnswers::kLetItClose});
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(gui::runMessageLoop(), 0);
  }

  // Lists `drafts.text()` in a new draft list window, waits until the listing has finished and
  // checks that it listed `rows` rows.
  void listDrafts(size_t rows) {
    app::mainWindow().edit(app::kDraftFolderBox).setText(drafts.text());
    ASSERT_TRUE(app::loadDraftListWindow());
    ASSERT_TRUE(waitForDraftListing());
    ASSERT_EQ(draftList().rowCount(), static_cast<int>(rows));
  }

  // The program closed (its edits dropped) and started again: its windows made anew from config.ini
  // and the files beside it, the draft list listing again the folder it was given.
  void restartProgram() {
    {
      const QuestionAnswers answers({QuestionAnswers::kLetItClose});
      PostMessageW(window, WM_CLOSE, 0, 0);
      ASSERT_EQ(gui::runMessageLoop(), 0);
    }
    ASSERT_TRUE(app::loadMainWindow());
    window = app::mainWindow().handle();
    ASSERT_TRUE(waitForDraftListing());
  }

  gui::ReportList& draftList() { return app::draftListWindow()->reportList(app::kDraftList); }
  gui::ReportList& table() { return app::mainWindow().reportList(app::kSubtitleTable); }
  std::string status() { return app::mainWindow().statusBar(app::kStatusBar).partText(0); }

  // The row of the draft named `name`, whatever mark the list shows after it.
  int draftRow(const std::string& name) {
    for (int row = 0; row < draftList().rowCount(); ++row) {
      const ListedDraft* draft = app::draftInRow(row);
      if (draft && draft->name == name) return row;
    }
    return -1;
  }
  POINT rowCentre(int row) {
    RECT rect{};
    rect.left = LVIR_LABEL;
    SendMessageW(draftList().handle(), LVM_GETITEMRECT, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&rect));
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  }
  // A double-click as the mouse gives it, posted to the draft list.
  void doubleClickDraft(const std::string& name) {
    const int row = draftRow(name);
    ASSERT_GE(row, 0) << name << " is listed";
    doubleClick(draftList().handle(), rowCentre(row));
  }

  // The user's correction of a row's text through the cell editor: a double-click on the cell,
  // the new words in place of the old, Enter.
  void correctText(int row, const std::wstring& words) {
    const HWND list = table().handle();
    RECT cell{};
    cell.top = 1;
    cell.left = LVIR_BOUNDS;
    SendMessageW(list, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&cell));
    doubleClick(list, {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
    const HWND editor = app::mainWindow().edit(app::kCellEditor).handle();
    ASSERT_EQ(GetFocus(), editor);
    SendMessageW(editor, EM_SETSEL, 0, -1);
    for (const wchar_t c : words) PostMessageW(editor, WM_CHAR, c, 1);
    pumpMessages();
    pressKey(editor, VK_RETURN);
  }

  std::vector<std::string> column(gui::ReportList& list, int index) {
    std::vector<std::string> cells;
    for (int row = 0; row < list.rowCount(); ++row) cells.push_back(list.cell(row, index));
    return cells;
  }

  FreshRunDirectory runDirectory;
  TempFolder drafts;
  HWND window = nullptr;
};

}  // namespace talvoren::test
