/*
 * Tests the gui run time through one form that has an edit box, a combo box, a report list, a
 * button, a status bar, a timer and a label, all built by testFormSpec. RunTimeTest loads the form
 * in SetUp. In TearDown it destroys the form if it is still loaded and runs the message loop,
 * which must return 0 once no window is left. Input arrives either as keys and clicks from
 * window_probe helpers or, in the Real tests, from outside the process through xdotool. Handlers
 * bound with form.on record what was raised. Separate tests cover a window the system refuses,
 * exit routines, the run directory and pumpUntilWithin.
 */
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "gui/form.h"
#include "gui/run_time.h"
#include "window_probe.h"

namespace talvoren::gui {
namespace {

// A small form with one control of each kind the run time's rules are about.
WindowSpec testFormSpec() {
  ControlSpec edit{.name = "编辑框", .kind = ControlKind::Edit, .place = {10, 10, 200, 24}};
  ControlSpec combo{.name = "列表", .kind = ControlKind::ComboBox, .place = {10, 40, 200, 24}};
  combo.items = {"零", "一", "二"};
  combo.selection = 0;
  ControlSpec list{.name = "表格", .kind = ControlKind::ReportList, .place = {10, 70, 300, 150}};
  list.columns = {{"甲", 100}, {"乙", 150}};
  ControlSpec button{.name = "按钮", .kind = ControlKind::Button, .place = {220, 10, 80, 24}};
  button.text = "按";
  ControlSpec bar{.name = "状态", .kind = ControlKind::StatusBar};
  bar.partWidths = {100, 100};
  bar.partTexts = {"一", "二"};
  ControlSpec timer{.name = "计时", .kind = ControlKind::Timer};
  ControlSpec label{.name = "标签", .kind = ControlKind::Label, .place = {220, 40, 80, 20}};
  label.text = "打开";
  return {.className = L"TalvorenRunTimeTest",
          .caption = "run time",
          .outerWidth = 400,
          .outerHeight = 300,
          .style = WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE,
          .controls = {edit, combo, list, button, bar, timer, label}};
}

class RunTimeTest : public testing::Test {
 protected:
  void SetUp() override {
    initialiseRunTime();
    // An assertion here stops the test body when the form cannot load.
    ASSERT_TRUE(form.load());
  }
  void TearDown() override {
    // A test may already have destroyed the form; otherwise the destroy is deferred, and the loop
    // completes it and returns once the last window is gone.
    if (!form.isLoaded()) return;
    form.destroy();
    EXPECT_EQ(runMessageLoop(), 0);
  }
  Form form{testFormSpec()};
};

TEST_F(RunTimeTest, WritingAnEditsTextRaisesTextChangedOnceEvenWhenUnchanged) {
  std::vector<std::string> seen;
  form.on("编辑框", Event::TextChanged,
          [&](const EventArgs&) { seen.push_back(form.edit("编辑框").text()); });
  form.edit("编辑框").setText("十秒");
  EXPECT_EQ(seen, std::vector<std::string>{"十秒"}) << "raised at once, inside the write";
  // Writing the same text again still raises the event, so the count goes from 1 to 2.
  form.edit("编辑框").setText("十秒");
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(RunTimeTest, TypingRaisesTextChangedPerKeystroke) {
  int changes = 0;
  form.on("编辑框", Event::TextChanged, [&](const EventArgs&) { ++changes; });
  const HWND edit = form.edit("编辑框").handle();
  SetFocus(edit);
  // One key per character: '1' then '2' gives "12" and two TextChanged events.
  for (const WPARAM key : {'1', '2'}) test::pressKey(edit, key);
  EXPECT_EQ(form.edit("编辑框").text(), "12");
  EXPECT_EQ(changes, 2);
}

TEST_F(RunTimeTest, PressingALabelRaisesMouseDown) {
  EventArgs press;
  form.on("标签", Event::MouseDown, [&](const EventArgs& e) { press = e; });
  // {5, 6} is a client point of the label; the handler sees button 1 for the left button and the
  // same coordinates.
  test::click(form.control("标签").handle(), {5, 6});
  EXPECT_EQ(press.button, 1);
  EXPECT_EQ(press.x, 5);
  EXPECT_EQ(press.y, 6);
}

TEST_F(RunTimeTest, SelectingFromCodeRaisesNothingButTheUserRaisesItemSelected) {
  int selected = 0;
  form.on("列表", Event::ItemSelected, [&](const EventArgs&) { ++selected; });
  ComboBox& combo = form.comboBox("列表");
  // A selection made from code raises nothing, so the counter stays at 0.
  combo.setSelection(2);
  EXPECT_EQ(combo.selection(), 2);
  EXPECT_EQ(selected, 0);

  // Out of range: past the end selects the last item, negative selects none.
  combo.setSelection(7);
  EXPECT_EQ(combo.selection(), 2);
  combo.setSelection(-3);
  EXPECT_EQ(combo.selection(), -1);

  combo.setSelection(0);
  SetFocus(combo.handle());
  // From item 0, the down key moves to item 1, and because this is user input it raises
  // ItemSelected once.
  test::pressKey(combo.handle(), VK_DOWN);
  EXPECT_EQ(combo.selection(), 1);
  EXPECT_EQ(selected, 1);
}

TEST_F(RunTimeTest, ButtonClickAtItsPlaceRaisesClicked) {
  int clicks = 0;
  form.on("按钮", Event::Clicked, [&](const EventArgs&) { ++clicks; });
  // {40, 12} lies inside the 80 by 24 button.
  test::click(form.button("按钮").handle(), {40, 12});
  EXPECT_EQ(clicks, 1);
}

TEST_F(RunTimeTest, ReportListRowsAndCellsOfAnyLength) {
  ReportList& list = form.reportList("表格");
  EXPECT_EQ(list.rowCount(), 0);
  // appendRow returns the index of the new row: 0, then 1.
  EXPECT_EQ(list.appendRow(), 0);
  EXPECT_EQ(list.appendRow(), 1);
  // A cell of 5000 characters plus one more checks that long cells read back whole.
  const std::string longText(5000, 'x');
  list.setCell(0, 0, "00:00:01,000 --> 00:00:02,500");
  list.setCell(0, 1, "第一句 😀");
  list.setCell(1, 1, longText + "尾");
  EXPECT_EQ(list.cell(0, 0), "00:00:01,000 --> 00:00:02,500");
  EXPECT_EQ(list.cell(0, 1), "第一句 😀");
  EXPECT_EQ(list.cell(1, 1), longText + "尾");
  // A cell never set and a row that does not exist both read as "".
  EXPECT_EQ(list.cell(1, 0), "");
  EXPECT_EQ(list.cell(9, 0), "") << "a missing row reads as empty";
  EXPECT_EQ(list.rowCount(), 2);
  // With no row selected, firstSelectedRow gives -1.
  EXPECT_EQ(list.firstSelectedRow(), -1);
  list.deleteAllRows();
  EXPECT_EQ(list.rowCount(), 0);
}

// Sets both the selected and the focused state on `row`, so that a later down key moves on from
// that row.
void selectRow(HWND list, int row) {
  LVITEMW item{};
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
}

POINT rowCentre(HWND list, int row) {
  RECT rect{};
  // LVM_GETITEMRECT reads the kind of rectangle from rect.left; LVIR_BOUNDS asks for the whole
  // row. For example, left 0, right 300, top 20 and bottom 36 give the centre (150, 28).
  rect.left = LVIR_BOUNDS;
  SendMessageW(list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&rect));
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// Handlers see keys and clicks before the table does, and the table still acts on them.
TEST_F(RunTimeTest, KeyAndMouseReachHandlersBeforeTheControlAndGoOnToIt) {
  ReportList& list = form.reportList("表格");
  for (int i = 0; i < 3; ++i) list.setCell(list.appendRow(), 1, std::to_string(i));
  SetFocus(list.handle());
  selectRow(list.handle(), 0);

  std::vector<int> rowsSeen;
  std::vector<int> keys;
  form.on("表格", Event::KeyDown, [&](const EventArgs& e) {
    keys.push_back(e.keyCode);
    rowsSeen.push_back(list.firstSelectedRow());
  });
  test::pressKey(list.handle(), VK_DOWN);
  EXPECT_EQ(keys, std::vector<int>{VK_DOWN});
  // The handler saw row 0, so it ran before the list moved the selection to row 1.
  EXPECT_EQ(rowsSeen, std::vector<int>{0});
  EXPECT_EQ(list.firstSelectedRow(), 1);
  // With Alt held the system sends the key as WM_SYSKEYDOWN: the same key for the handler.
  SendMessageW(list.handle(), WM_SYSKEYDOWN, VK_RETURN, 1 | (1 << 29));
  EXPECT_EQ(keys, (std::vector<int>{VK_DOWN, VK_RETURN}));

  EventArgs press;
  form.on("表格", Event::MouseDown, [&](const EventArgs& e) {
    press = e;
    rowsSeen.push_back(list.firstSelectedRow());
  });
  const POINT third = rowCentre(list.handle(), 2);
  test::click(list.handle(), third);
  EXPECT_EQ(press.button, 1);
  EXPECT_EQ(press.x, third.x);
  EXPECT_EQ(press.y, third.y);
  // The handler still saw row 1, so it ran before the click selected row 2.
  EXPECT_EQ(rowsSeen.back(), 1);
  EXPECT_EQ(list.firstSelectedRow(), 2);
}

TEST_F(RunTimeTest, DoubleClickOnTheTableRaisesDoubleClickedWithItsPosition) {
  ReportList& list = form.reportList("表格");
  list.setCell(list.appendRow(), 1, "一");
  EventArgs seen;
  int doubleClicks = 0;
  form.on("表格", Event::DoubleClicked, [&](const EventArgs& e) {
    seen = e;
    ++doubleClicks;
  });
  const POINT first = rowCentre(list.handle(), 0);
  test::doubleClick(list.handle(), first);
  EXPECT_EQ(doubleClicks, 1);
  EXPECT_EQ(seen.x, first.x);
  EXPECT_EQ(seen.y, first.y);
}

TEST_F(RunTimeTest, RealDoubleClickFromOutsideReachesTheTable) {
  ReportList& list = form.reportList("表格");
  list.setCell(list.appendRow(), 1, "一");
  int doubleClicks = 0;
  EventArgs seen;
  form.on("表格", Event::DoubleClicked, [&](const EventArgs& e) {
    seen = e;
    ++doubleClicks;
  });
  SetForegroundWindow(form.handle());
  // The form is brought to the front and pending messages are processed first, so that the outside
  // clicks land on this form.
  processPendingEvents();
  const POINT row = rowCentre(list.handle(), 0);
  ASSERT_TRUE(test::xdotool(L"mousemove " + test::screenPoint(list.handle(), row) +
                            L" click --repeat 2 --delay 80 1"));
  // pumpUntil dispatches messages until the double click has been raised, and gives up if it never
  // comes.
  EXPECT_TRUE(test::pumpUntil([&] { return doubleClicks == 1; }));
  EXPECT_EQ(seen.x, row.x);
  EXPECT_EQ(seen.y, row.y);
  // The real clicks also select the row they hit.
  EXPECT_EQ(list.firstSelectedRow(), 0);
}

TEST_F(RunTimeTest, RealTypingFromOutsideRaisesTextChangedPerKey) {
  int changes = 0;
  form.on("编辑框", Event::TextChanged, [&](const EventArgs&) { ++changes; });
  const HWND edit = form.edit("编辑框").handle();
  // A click gives the edit box the keyboard, as a user would.
  ASSERT_TRUE(test::xdotool(L"mousemove " + test::screenPoint(edit, {5, 5}) +
                            L" click 1 type --delay 50 42"));
  EXPECT_TRUE(test::pumpUntil([&] { return form.edit("编辑框").text() == "42"; }))
      << form.edit("编辑框").text();
  EXPECT_EQ(changes, 2);
}

TEST_F(RunTimeTest, StatusBarPartTexts) {
  StatusBar& bar = form.statusBar("状态");
  EXPECT_EQ(bar.partText(0), "一");
  // Writing part 1 leaves part 0 as it was.
  bar.setPartText(1, "导入完成：12 条");
  EXPECT_EQ(bar.partText(1), "导入完成：12 条");
  EXPECT_EQ(bar.partText(0), "一");
}

TEST_F(RunTimeTest, TimerPeriodRules) {
  Timer& timer = form.timer("计时");
  int ticks = 0;
  form.on("计时", Event::TimerElapsed, [&](const EventArgs&) { ++ticks; });
  // A negative period reads back as 0.
  timer.setPeriod(-5);
  EXPECT_EQ(timer.period(), 0);
  timer.setPeriod(10);
  EXPECT_EQ(timer.period(), 10);
  // A 10 ms period starts the timer, and pumping waits for at least one tick.
  EXPECT_TRUE(test::pumpUntil([&] { return ticks > 0; }));
  timer.setPeriod(0);
  EXPECT_EQ(timer.period(), 0);
  // KillTimer returns FALSE when no such timer exists, which shows that a period of 0 removed the
  // system timer.
  EXPECT_FALSE(KillTimer(form.handle(), timer.id())) << "stopping removed the system timer";
}

// Waits, dispatching nothing, until the running countdown has run out: the system then has the
// timer's WM_TIMER for the window, looked at and left in place. Then sets the period to
// `thenPeriod` and dispatches what is due: a WM_TIMER is due only when the countdown running at
// that moment has run out.
void dispatchDueTicksAfterTheCountdown(const Form& form, Timer& timer, int thenPeriod) {
  MSG due;
  while (!PeekMessageW(&due, form.handle(), WM_TIMER, WM_TIMER, PM_NOREMOVE) ||
         due.wParam != timer.id()) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_TIMER);
  }
  // The period is changed after the tick is due but before it is dispatched; the dispatch below
  // shows whether the change discarded that tick.
  timer.setPeriod(thenPeriod);
  MSG message;
  // A null window removes WM_TIMER messages for every window of this thread.
  while (PeekMessageW(&message, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE)) {
    DispatchMessageW(&message);
  }
}

TEST_F(RunTimeTest, WritingTheSamePeriodLeavesARunningCountdownAlone) {
  Timer& timer = form.timer("计时");
  int ticks = 0;
  form.on("计时", Event::TimerElapsed, [&](const EventArgs&) { ++ticks; });
  timer.setPeriod(200);
  // The same period of 200 leaves the countdown running, so the tick that was due is dispatched
  // and ticks becomes 1.
  dispatchDueTicksAfterTheCountdown(form, timer, 200);
  EXPECT_EQ(ticks, 1) << "the countdown that had run out";
  EXPECT_EQ(timer.period(), 200);
  timer.setPeriod(0);
}

TEST_F(RunTimeTest, ADifferentPositivePeriodRestartsTheCountdown) {
  Timer& timer = form.timer("计时");
  int ticks = 0;
  form.on("计时", Event::TimerElapsed, [&](const EventArgs&) { ++ticks; });
  timer.setPeriod(200);
  dispatchDueTicksAfterTheCountdown(form, timer, 60000);
  // The first countdown had run out, but the minute-long one started afresh.
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(timer.period(), 60000);
  timer.setPeriod(0);
}

TEST_F(RunTimeTest, EventsAControlNeverRaisesAreRefusedWhenBound) {
  const auto ignore = [](const EventArgs&) {};
  const struct {
    const char* control;
    Event event;
    bool bound;
  } cases[] = {
      {"表格", Event::DoubleClicked, true},
      {"表格", Event::Clicked, false},
      {"按钮", Event::Clicked, true},
      {"按钮", Event::TextChanged, false},
      {"编辑框", Event::TextChanged, true},
      {"编辑框", Event::ItemSelected, false},
      {"编辑框", Event::FocusLost, true},
      {"按钮", Event::FocusLost, false},
      {"列表", Event::ItemSelected, true},
      {"列表", Event::DoubleClicked, false},
      {"标签", Event::MouseDown, true},
      {"标签", Event::Clicked, false},
      {"计时", Event::TimerElapsed, true},
      {"计时", Event::KeyDown, false},
      {"", Event::Created, true},
      {"", Event::Clicked, false},
      {"no such control", Event::Clicked, false},
  };
  for (const auto& c : cases) {
    // on reports whether it bound the handler. boundEvents lists (control, event) pairs, so a
    // refused binding leaves no entry. "" names the form itself, and an unknown name is refused.
    EXPECT_EQ(form.on(c.control, c.event, ignore), c.bound) << c.control;
    const auto bound = form.boundEvents();
    const bool listed = std::find(bound.begin(), bound.end(),
                                  std::pair<std::string, Event>{c.control, c.event}) != bound.end();
    EXPECT_EQ(listed, c.bound) << c.control;
  }
}

TEST_F(RunTimeTest, DestroyIsCompletedByTheLoopWhichEndsWithTheLastWindow) {
  bool destroying = false;
  form.on("", Event::Destroying, [&](const EventArgs&) { destroying = true; });
  // A second form from the same spec but without controls, so that two windows are loaded.
  Form second{[] {
    WindowSpec spec = testFormSpec();
    spec.controls.clear();
    return spec;
  }()};
  ASSERT_TRUE(second.load());
  EXPECT_EQ(loadedWindowCount(), 2);

  // destroy only requests the destruction: the form stays loaded until processPendingEvents runs
  // it. That raises Destroying and drops the count to 1.
  form.destroy();
  EXPECT_TRUE(form.isLoaded()) << "deferred";
  processPendingEvents();
  EXPECT_FALSE(form.isLoaded());
  EXPECT_TRUE(destroying);
  EXPECT_EQ(loadedWindowCount(), 1);

  second.destroy();
  // The loop completes the second destroy and returns 0 once no window is left.
  EXPECT_EQ(runMessageLoop(), 0);
  EXPECT_FALSE(second.isLoaded());
  EXPECT_EQ(loadedWindowCount(), 0);
}

TEST_F(RunTimeTest, CreatedThenPositionChangedAreRaisedByTheLoad) {
  Form other{testFormSpec()};
  std::vector<std::string> events;
  other.on("", Event::Created, [&](const EventArgs&) { events.push_back("created"); });
  other.on("", Event::PositionChanged, [&](const EventArgs&) { events.push_back("moved"); });
  ASSERT_TRUE(other.load());
  // The load raises Created first and then PositionChanged.
  EXPECT_EQ(events, (std::vector<std::string>{"created", "moved"}));
  // Moving the window adds exactly one "moved", which makes 3 events.
  SetWindowPos(other.handle(), nullptr, 10, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(events.back(), "moved");
  EXPECT_EQ(events.size(), 3u);
  other.destroy();
  processPendingEvents();
}

LRESULT CALLBACK refuseEveryWindow(int code, WPARAM wParam, LPARAM lParam) {
  // A nonzero return for HCBT_CREATEWND makes the window creation fail; every other hook code is
  // passed on.
  if (code == HCBT_CREATEWND) return 1;
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST(FormLoad, AWindowTheSystemRefusesIsNotLoadedAndRaisesNothing) {
  initialiseRunTime();
  const int loadedBefore = loadedWindowCount();
  Form form{testFormSpec()};
  bool created = false;
  form.on("", Event::Created, [&](const EventArgs&) { created = true; });
  // The hook is installed for this thread only and removed right after the load, so later windows
  // are created normally.
  const HHOOK hook = SetWindowsHookExW(WH_CBT, refuseEveryWindow, nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  const bool loaded = form.load();
  UnhookWindowsHookEx(hook);
  EXPECT_FALSE(loaded);
  EXPECT_FALSE(form.isLoaded());
  EXPECT_FALSE(created);
  // A failed load leaves the loaded-window count unchanged.
  EXPECT_EQ(loadedWindowCount(), loadedBefore);
}

std::vector<int>& calls() {
  // A function-local static, so the list is made on first use and shared by first and second.
  static std::vector<int> list;
  return list;
}
void first() {
  calls().push_back(1);
}
void second() {
  calls().push_back(2);
}

TEST(ExitRoutines, RunOncePerRoutineInOrderOfRegistration) {
  calls().clear();
  registerExitRoutine(first);
  registerExitRoutine(second);
  // first is registered twice but runs once, and the routines run in the order they were first
  // registered: 1, then 2.
  registerExitRoutine(first);
  EXPECT_EQ(finishProgram(0), 0);
  EXPECT_EQ(calls(), (std::vector<int>{1, 2}));
  // A second finishProgram returns its own code and runs no routine.
  EXPECT_EQ(finishProgram(3), 3);
  EXPECT_EQ(calls().size(), 2u) << "the list is used up";
}

TEST(RunDirectory, IsTheExecutablesFolderAndTheCurrentDirectory) {
  initialiseRunTime();
  EXPECT_EQ(executableFileName(), "program_tests.exe");
  wchar_t current[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, current);
  EXPECT_EQ(toUtf8(current), runDirectory());
  // No trailing backslash, so callers add one when they join a name to the run directory.
  EXPECT_NE(runDirectory().back(), '\\');
}

// A wait for what never comes gives up and says so, as a failure of its own test; one for what
// comes returns as soon as it holds.
TEST(PumpUntil, AWaitForWhatNeverComesGivesUp) {
  // A condition that never holds makes the wait return false after 300 ms.
  EXPECT_FALSE(test::pumpUntilWithin(300, [] { return false; }));
  int looks = 0;
  // The condition holds on its third look, and the wait returns at once, so looks is 3.
  EXPECT_TRUE(test::pumpUntilWithin(300, [&] { return ++looks > 2; }));
  EXPECT_EQ(looks, 3);
}

}  // namespace
}  // namespace talvoren::gui
