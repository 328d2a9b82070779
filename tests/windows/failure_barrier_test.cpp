#include <windows.h>

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "draft_test_drafts.h"
#include "gui/failure_barrier.h"
#include "gui/form.h"

namespace talvoren::test {
namespace {

// A handler that throws stands for any failure inside a procedure (out of memory, a system error
// turned into an exception): the program goes on, and the status bar says what failed.
using FailureBarrierTest = DraftWindowsTest;

TEST_F(FailureBarrierTest, AHandlerThatThrowsLeavesTheProgramRunningAndSaysWhy) {
  gui::Form& main = app::mainWindow();
  // Clicked reaches the handler through the main window's procedure, KeyDown through the
  // control's subclass procedure.
  main.on(app::kSaveButton, gui::Event::Clicked,
          [](const gui::EventArgs&) { throw std::bad_alloc(); });
  main.on(app::kSubtitleTable, gui::Event::KeyDown,
          [](const gui::EventArgs&) { throw std::runtime_error("键处理失败"); });
  click(main.control(app::kSaveButton).handle(), {20, 20});
  EXPECT_EQ(status(), " 操作未完成：内存不足");
  pressKey(table().handle(), VK_DOWN);
  EXPECT_EQ(status(), " 操作未完成：键处理失败");

  // Still running: a setting change goes through as before.
  main.comboBox(app::kSaveStyleList).setSelection(0);
  main.edit(app::kSaveFolderBox).setText("D:\\字幕\\");
  EXPECT_EQ(main.edit(app::kSaveFolderBox).text(), "D:\\字幕\\");
  EXPECT_TRUE(IsWindow(window));
}

// The created event is raised by the load itself, outside any window procedure: a start sequence
// that fails there leaves a window that is loaded and shown, says why, and the events after it
// still run.
TEST(StartFailureBarrierTest, AFailingCreatedHandlerLeavesTheWindowLoadedAndSaysWhy) {
  gui::initialiseRunTime();
  gui::ControlSpec bar{.name = "状态", .kind = gui::ControlKind::StatusBar};
  bar.partWidths = {300};
  gui::Form form{{.className = L"TalvorenStartFailureTest",
                  .caption = "start",
                  .outerWidth = 400,
                  .outerHeight = 200,
                  .style = WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE,
                  .controls = {bar}}};
  std::vector<std::string> failures;
  gui::setFailureHandler([&](std::exception_ptr failure) {
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& e) {
      failures.push_back(e.what());
    }
  });
  bool placed = false;
  form.on("", gui::Event::Created,
          [](const gui::EventArgs&) { throw std::runtime_error("读取设置失败"); });
  form.on("", gui::Event::PositionChanged, [&](const gui::EventArgs&) { placed = true; });
  EXPECT_TRUE(form.load());
  EXPECT_TRUE(IsWindow(form.handle()));
  EXPECT_EQ(failures, std::vector<std::string>{"读取设置失败"});
  EXPECT_TRUE(placed) << "the events after the created one";
  gui::setFailureHandler({});
  form.destroy();
  EXPECT_EQ(gui::runMessageLoop(), 0);
}

}  // namespace
}  // namespace talvoren::test
