#include <windows.h>

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "draft_test_drafts.h"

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

}  // namespace
}  // namespace talvoren::test
