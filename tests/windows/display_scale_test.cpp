// The windows at the display's scale. scripts/run-at-dpi.sh sets the prefix's pixels per inch
// before this program starts and says which in TALVOREN_DISPLAY_DPI; each scale is one start.
// The checks walk the windows' real child controls, so that every control of a table is covered.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/content_choices_handlers.h"
#include "desktop/display_scale.h"
#include "desktop/draft_list_placement.h"
#include "draft_test_drafts.h"
#include "gui/handles.h"
#include "painted_list.h"

namespace talvoren::test {
namespace {

int displayDpi() {
  const char* dpi = std::getenv("TALVOREN_DISPLAY_DPI");
  return dpi ? std::atoi(dpi) : kTableDpi;
}

std::wstring classOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

bool isPage(HWND window) {
  return classOf(window) == L"TalvorenTabPage";
}
bool isGroupBox(HWND window) {
  return classOf(window) == WC_BUTTONW && (styleOf(window) & BS_TYPEMASK) == BS_GROUPBOX;
}
// A link is a button drawn by the form as a label: its text alone, with no button around it.
bool isLink(HWND window) {
  return classOf(window) == WC_BUTTONW && (styleOf(window) & BS_TYPEMASK) == BS_OWNERDRAW;
}
bool isPushButton(HWND window) {
  return classOf(window) == WC_BUTTONW && (styleOf(window) & BS_TYPEMASK) != BS_GROUPBOX &&
         !isLink(window);
}
bool isLabel(HWND window) {
  return classOf(window) == WC_STATICW || isLink(window);
}
bool isStatusBar(HWND window) {
  return classOf(window) == STATUSCLASSNAMEW;
}
bool isTabControl(HWND window) {
  return classOf(window) == WC_TABCONTROLW;
}

// The tab page a control lives on, nullptr for one on the window itself.
HWND pageOf(HWND control) {
  const HWND parent = GetParent(control);
  return isPage(parent) ? parent : nullptr;
}

// Every control of a top-level window: its children and the children of its tab pages, not the
// pages themselves nor the inner parts of a control (a list's header).
std::vector<HWND> controlsOf(HWND top) {
  std::vector<HWND> all;
  EnumChildWindows(
      top,
      [](HWND child, LPARAM list) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&all));
  std::vector<HWND> controls;
  for (const HWND child : all) {
    if (!isPage(child) && (GetParent(child) == top || pageOf(child))) controls.push_back(child);
  }
  return controls;
}

RECT rectIn(HWND window, HWND top) {
  const Box box = boxIn(window, top);
  return {box.left, box.top, box.left + box.width, box.top + box.height};
}

// Where a text's characters are drawn in the control's own font, from the text's origin: the
// room above them for accents and the blank a last character such as a full-width colon leaves to
// its right are no ink.
RECT inkOf(HWND control, const std::wstring& text) {
  const HDC dc = GetDC(control);
  const auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
  const HGDIOBJ before = SelectObject(dc, font ? font : GetStockObject(SYSTEM_FONT));
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  ABC last{};
  if (!text.empty() && GetCharABCWidthsW(dc, text.back(), text.back(), &last) && last.abcC > 0)
    size.cx -= last.abcC;
  SelectObject(dc, before);
  ReleaseDC(control, dc);
  return {0, metrics.tmInternalLeading, size.cx, size.cy};
}

SIZE extentOf(HWND control, const std::wstring& text) {
  const RECT ink = inkOf(control, text);
  return {ink.right, ink.bottom};
}

std::wstring wideTextOf(HWND control) {
  return toUtf16(textOf(control));
}

// What a control shows: a label only its text, a box otherwise.
RECT shownRect(HWND control, HWND top) {
  RECT rect = rectIn(control, top);
  if (isLabel(control) && GetWindowTextLengthW(control) > 0) {
    const RECT ink = inkOf(control, wideTextOf(control));
    rect.right = std::min(rect.right, rect.left + ink.right);
    rect.bottom = std::min(rect.bottom, rect.top + ink.bottom);
    rect.top += ink.top;
  }
  return rect;
}

bool overlap(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
bool contains(const RECT& outer, const RECT& inner) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
         inner.bottom <= outer.bottom;
}

std::string nameOf(HWND control) {
  std::string name = toUtf8(classOf(control));
  name += " \"";
  name += textOf(control);
  name += "\"";
  return name;
}

std::string rectText(const RECT& r) {
  std::ostringstream text;
  text << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
  return text.str();
}

// Pairs that may share pixels: a group box and what it frames, a tab control and what its pages
// hold, controls of different pages (never shown together).
bool mayShare(HWND a, HWND b, HWND top) {
  if (pageOf(a) && pageOf(b) && pageOf(a) != pageOf(b)) return true;
  if ((isTabControl(a) && pageOf(b)) || (isTabControl(b) && pageOf(a))) return true;
  if (isGroupBox(a) && contains(rectIn(a, top), rectIn(b, top))) return true;
  return isGroupBox(b) && contains(rectIn(b, top), rectIn(a, top));
}

void expectInsideTheClientArea(HWND top) {
  RECT client;
  GetClientRect(top, &client);
  for (const HWND control : controlsOf(top)) {
    EXPECT_TRUE(contains(client, rectIn(control, top)))
        << nameOf(control) << " at " << rectText(rectIn(control, top)) << " in "
        << rectText(client);
  }
}

void expectNoOverlaps(HWND top) {
  const std::vector<HWND> controls = controlsOf(top);
  for (size_t i = 0; i < controls.size(); ++i) {
    for (size_t j = i + 1; j < controls.size(); ++j) {
      const HWND a = controls[i], b = controls[j];
      if (mayShare(a, b, top)) continue;
      EXPECT_FALSE(overlap(shownRect(a, top), shownRect(b, top)))
          << nameOf(a) << " " << rectText(shownRect(a, top)) << " and " << nameOf(b) << " "
          << rectText(shownRect(b, top));
    }
  }
}

// Each text stands whole inside its control: a button's between its borders, a group box's
// caption between the frame's corners, a label's in its box.
void expectTextsFit(HWND top, int dpi) {
  for (const HWND control : controlsOf(top)) {
    if (GetWindowTextLengthW(control) == 0) continue;
    const SIZE text = extentOf(control, wideTextOf(control));
    const Box box = boxIn(control, top);
    int margins = 0;
    if (isPushButton(control)) margins = scaled(4, dpi);
    if (isGroupBox(control)) margins = scaled(8, dpi);
    if (!isPushButton(control) && !isGroupBox(control) && !isLabel(control)) continue;
    EXPECT_LE(text.cx + margins, box.width) << nameOf(control) << " at " << dpi << " DPI";
    EXPECT_LE(text.cy, box.height) << nameOf(control) << " at " << dpi << " DPI";
  }
}

void expectStatusPartsFit(HWND top) {
  for (const HWND bar : controlsOf(top)) {
    if (!isStatusBar(bar)) continue;
    const int parts = static_cast<int>(SendMessageW(bar, SB_GETPARTS, 0, 0));
    for (int part = 0; part < parts; ++part) {
      std::wstring text(LOWORD(SendMessageW(bar, SB_GETTEXTLENGTHW, part, 0)) + 1, L'\0');
      text.resize(
          LOWORD(SendMessageW(bar, SB_GETTEXTW, part, reinterpret_cast<LPARAM>(text.data()))));
      RECT rect{};
      SendMessageW(bar, SB_GETRECT, part, reinterpret_cast<LPARAM>(&rect));
      EXPECT_LE(extentOf(bar, text).cx, rect.right - rect.left)
          << "part " << part << " " << toUtf8(text);
    }
    for (const HWND control : controlsOf(top)) {
      if (control == bar || pageOf(control)) continue;
      EXPECT_FALSE(overlap(rectIn(bar, top), rectIn(control, top)))
          << "the status bar covers " << nameOf(control);
    }
  }
}

void expectWhole(HWND top, int dpi) {
  SCOPED_TRACE(toUtf8(classOf(top)) + " at " + std::to_string(dpi) + " DPI");
  expectInsideTheClientArea(top);
  expectNoOverlaps(top);
  expectTextsFit(top, dpi);
  expectStatusPartsFit(top);
}

int fontHeightOf(HWND control) {
  LOGFONTW logical{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof logical,
             &logical);
  return logical.lfHeight;
}

SIZE clientSizeOf(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  return {client.right, client.bottom};
}

WindowOrigin originOf(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  return {rect.left, rect.top};
}

RECT windowRectOf(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

// The work area of the monitor as the system tells it, for any window.
RECT workArea() {
  RECT area{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  return area;
}

WindowOrigin dockedOrigin() {
  const RECT main = windowRectOf(app::mainWindow().handle());
  const RECT list = windowRectOf(app::draftListWindow()->handle());
  const RECT area = workArea();
  return draftListWindowOriginInside(
      app::osGenerationCode(), {main.left, main.top, main.right, main.bottom},
      list.right - list.left, list.bottom - list.top,
      {area.left, area.top, area.right, area.bottom}, app::mainWindow().dpi());
}

class DisplayScaleTest : public DraftWindowsTest {
 protected:
  void SetUp() override {
    DraftWindowsTest::SetUp();
    listDrafts(0);
  }
  HWND draftListWindow() { return app::draftListWindow()->handle(); }
  HWND mainControl(const char* name) { return app::mainWindow().control(name).handle(); }

  // Both windows as the user sees them at `dpi`, each tab page in turn.
  void expectBothWindowsWhole(int dpi) {
    auto& tabs = app::mainWindow().tabControl(app::kSettingsTabs);
    for (int page = 0; page < 2; ++page) {
      tabs.selectTab(page);
      expectWhole(window, dpi);
    }
    tabs.selectTab(0);
    expectWhole(draftListWindow(), dpi);
    EXPECT_EQ(originOf(draftListWindow()), dockedOrigin()) << "docked at " << dpi << " DPI";
  }
};

// The tables' 96-DPI pixels scaled: the client area (the frame around it is the system's own),
// the fonts, the columns, the draft list beside the main window.
TEST_F(DisplayScaleTest, BothWindowsAreTheirTablesScaled) {
  const int dpi = displayDpi();
  ASSERT_EQ(app::mainWindow().dpi(), dpi) << "the prefix's scale reached the program";
  ASSERT_EQ(app::draftListWindow()->dpi(), dpi);
  const SIZE main = clientSizeOf(window);
  RECT frame{0, 0, 625, 515};
  // The client area the table's outer size leaves at 96 DPI, here through the system's own call.
  const RECT empty{0, 0, 0, 0};
  RECT frame96 = empty;
  AdjustWindowRectExForDpi(&frame96, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, FALSE, WS_EX_TOPMOST,
                           96);
  frame.right -= frame96.right - frame96.left;
  frame.bottom -= frame96.bottom - frame96.top;
  EXPECT_GE(main.cx, scaled(frame.right, dpi));
  EXPECT_GE(main.cy, scaled(frame.bottom, dpi));
  EXPECT_EQ(fontHeightOf(mainControl(app::kSubtitleTable)), -scaled(14, dpi));
  EXPECT_EQ(fontHeightOf(mainControl(app::kSaveAsButton)), -scaled(19, dpi));
  EXPECT_EQ(boxIn(mainControl(app::kSubtitleTable), window),
            (Box{scaled(8, dpi), scaled(110, dpi), scaled(605, dpi), scaled(310, dpi)}));
  auto& table = app::mainWindow().reportList(app::kSubtitleTable);
  // The time column is fitted to its text and the text column gives up what it takes.
  EXPECT_EQ(table.columnWidth(0) + table.columnWidth(1), scaled(200, dpi) + scaled(350, dpi));
  EXPECT_EQ(table.columnWidth(2), scaled(50, dpi));
  EXPECT_EQ(draftList().columnWidth(0), scaled(200, dpi));
  EXPECT_EQ(fontHeightOf(draftList().handle()), -scaled(14, dpi));
}

TEST_F(DisplayScaleTest, EveryControlIsWholeAndApartAtTheDisplaysScale) {
  expectBothWindowsWhole(displayDpi());
}

// A scale the test chooses, unlike the display's: down from the large ones, up from the small.
int otherDpi(int dpi) {
  return dpi >= 144 ? dpi - 48 : dpi + 72;
}

// Wine sends no WM_DPICHANGED of its own (it has one scale for every window), so the test sends
// what Windows sends when a window moves to a monitor of another scale.
void sendDpiChanged(HWND window, int dpi, POINT origin) {
  RECT suggested;
  GetWindowRect(window, &suggested);
  OffsetRect(&suggested, origin.x - suggested.left, origin.y - suggested.top);
  SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

TEST_F(DisplayScaleTest, ADpiChangeLaysBothWindowsOutAgain) {
  const int before = displayDpi();
  const int after = otherDpi(before);
  const int fonts = gui::liveGdiObjects();
  sendDpiChanged(window, after, {40, 30});
  sendDpiChanged(draftListWindow(), after, {0, 0});
  pumpMessages();

  EXPECT_EQ(app::mainWindow().dpi(), after);
  EXPECT_EQ(originOf(window), (WindowOrigin{40, 30})) << "where the system suggests";
  EXPECT_EQ(fontHeightOf(mainControl(app::kSubtitleTable)), -scaled(14, after));
  EXPECT_EQ(fontHeightOf(draftList().handle()), -scaled(14, after));
  EXPECT_EQ(boxIn(mainControl(app::kSubtitleTable), window),
            (Box{scaled(8, after), scaled(110, after), scaled(605, after), scaled(310, after)}));
  EXPECT_EQ(draftList().columnWidth(0), scaled(200, after));
  expectBothWindowsWhole(after);

  sendDpiChanged(window, before, {60, 50});
  sendDpiChanged(draftListWindow(), before, {0, 0});
  pumpMessages();
  EXPECT_EQ(fontHeightOf(mainControl(app::kSubtitleTable)), -scaled(14, before));
  EXPECT_EQ(gui::liveGdiObjects(), fonts) << "the fonts of the other scale are released";
  expectBothWindowsWhole(before);
}

// Merged, the rows are two lines of the table's font tall: the second line adds a line and a
// little room to a row of one line, never more (rows of another scale's font are a line or more
// off). Measured merged first, as the rows are, and then apart for the row of one line.
void expectTwoLinesTall(HWND list, int dpi) {
  const int merged = rowHeightOf(list, 0);
  auto& sameTime = app::mainWindow().comboBox(app::kSameTimeTextsList);
  sameTime.setSelection(0);
  app::onSameTimeTextsSelected();
  const int oneLine = rowHeightOf(list, 0);
  sameTime.setSelection(1);
  app::onSameTimeTextsSelected();
  const int line = lineHeightOf(list);
  EXPECT_GE(merged, 2 * line) << "at " << dpi << " DPI";
  EXPECT_LT(merged, oneLine + line + line / 2) << "at " << dpi << " DPI";
}

// Merged, the rows follow the font the table has at each scale, also after a change of scale,
// and the images that size them at another scale are released.
TEST_F(DisplayScaleTest, MergedRowsAreTwoLinesOfTheTablesFontAtEveryScale) {
  const auto row = [](int track) {
    return SubtitleRow{.timeRange = "0", .text = "行", .end = 1000, .track = track};
  };
  app::showRows({row(1), row(2)});
  app::mainWindow().comboBox(app::kSameTimeTextsList).setSelection(1);
  app::onSameTimeTextsSelected();
  const HWND list = mainControl(app::kSubtitleTable);
  const int before = displayDpi();
  const int after = otherDpi(before);
  expectTwoLinesTall(list, before);
  const int objects = gui::liveGdiObjects();
  sendDpiChanged(window, after, {40, 30});
  pumpMessages();
  ASSERT_EQ(fontHeightOf(list), -scaled(14, after));
  expectTwoLinesTall(list, after);
  sendDpiChanged(window, before, {60, 50});
  pumpMessages();
  expectTwoLinesTall(list, before);
  EXPECT_EQ(gui::liveGdiObjects(), objects);
}

// A table whose boxes are too small for their texts at any scale: a label and a button in a group
// box, and beside the group box on its row a button of its own.
gui::WindowSpec crampedForm() {
  using gui::ControlKind;
  return {.className = L"TalvorenCrampedForm",
          .outerWidth = 142,
          .outerHeight = 120,
          .style = WS_POPUP | WS_CAPTION | WS_VISIBLE,
          .controls = {
              {.name = "框",
               .kind = ControlKind::GroupBox,
               .place = {4, 4, 100, 60},
               .text = "保存路径："},
              {.name = "标签",
               .kind = ControlKind::Label,
               .parent = "框",
               .place = {8, 20, 20, 24},
               .text = "打开保存路径"},
              {.name = "按钮",
               .kind = ControlKind::Button,
               .parent = "框",
               .place = {30, 20, 30, 24},
               .text = "另存为"},
              {.name = "旁边",
               .kind = ControlKind::Button,
               .place = {106, 4, 30, 30},
               .text = "开源共建"},
          }};
}

TEST(CrampedFormTest, BoxesGrowToTheirTextsAndWhatFollowsMovesAlong) {
  gui::initialiseRunTime();
  gui::Form form{crampedForm()};
  ASSERT_TRUE(form.load());
  const int dpi = form.dpi();
  const HWND top = form.handle();
  EXPECT_GT(boxIn(form.control("标签").handle(), top).width, scaled(20, dpi)) << "grown";
  EXPECT_GT(boxIn(form.control("旁边").handle(), top).left, scaled(106, dpi)) << "moved along";
  RECT client;
  GetClientRect(top, &client);
  EXPECT_GT(client.right, scaled(136, dpi)) << "the window grew with them";
  expectWhole(top, dpi);
  form.destroy();
  pumpMessages();
}

// scripts/run-at-dpi.sh runs this at 192 DPI on a 1600 × 1000 display as well: there the pair
// cannot stand side by side, and the list stands over the main window's edge.
TEST_F(DisplayScaleTest, BothWindowsStandInsideTheWorkArea) {
  const RECT area = workArea();
  const RECT main = windowRectOf(window);
  const RECT list = windowRectOf(draftListWindow());
  SCOPED_TRACE("work area " + rectText(area) + " at " + std::to_string(displayDpi()) + " DPI");
  EXPECT_TRUE(contains(area, list)) << "the draft list at " << rectText(list);
  EXPECT_GE(main.top, area.top) << "the main window's caption in sight";
  EXPECT_GE(main.left, area.left);
  EXPECT_LE(main.right, area.right);
  // A main window taller than the work area can only keep its caption inside.
  if (main.bottom - main.top <= area.bottom - area.top) {
    EXPECT_LE(main.bottom, area.bottom);
  }
  EXPECT_EQ(originOf(draftListWindow()), dockedOrigin());
}

// The date column shows its whole text and the header's, and the window is wide enough for the
// name column and the date column beside a vertical scroll bar.
TEST_F(DisplayScaleTest, TheDateColumnAndTheNameColumnShowWithoutScrolling) {
  const int dpi = displayDpi();
  const ListedBy lister([](const std::string&) {
    std::vector<ListedDraft> many;
    // Enough rows for a vertical scroll bar, dated from January to December.
    for (int i = 0; i < 60; ++i)
      many.push_back({"草稿" + std::to_string(i), "D:\\" + std::to_string(i),
                      1'767'225'600 + i * 5 * 24 * 3600 + i * 61});
    return many;
  });
  listDrafts(60);
  const HWND list = draftList().handle();
  EXPECT_EQ(draftList().columnWidth(0), scaled(200, dpi));
  const int date = draftList().columnWidth(2);
  int widest = draftList().textWidth("修改时间");
  for (int row = 0; row < draftList().rowCount(); ++row)
    widest = std::max(widest, draftList().textWidth(draftList().cell(row, 2)));
  // The list's own room beside a cell's text, as it counts it when it sizes a column itself.
  EXPECT_GE(date, widest + scaled(12, dpi)) << "at " << dpi << " DPI";
  RECT client{};
  GetClientRect(list, &client);
  EXPECT_TRUE(styleOf(list) & WS_VSCROLL) << "the rows need a vertical scroll bar";
  EXPECT_FALSE(styleOf(list) & WS_HSCROLL) << "no horizontal one";
  EXPECT_GE(client.right, draftList().columnWidth(0) + draftList().columnWidth(1) + date);
  expectWhole(draftListWindow(), dpi);
}

// The browse buttons' "..." in the dialog font at the window's scale, as the other controls
// without a font of their own; and no label's box lies over the control beside it, such as
// "时间间隔：" over its box.
TEST_F(DisplayScaleTest, TheBrowseButtonsAreReadableAndNoLabelLiesOverItsNeighbour) {
  const int dpi = displayDpi();
  const int dialogFont = fontHeightOf(mainControl(app::kIntervalBox));
  for (const char* button : {app::kBrowseDraftFolderButton, app::kBrowseSaveFolderButton}) {
    EXPECT_EQ(fontHeightOf(mainControl(button)), dialogFont) << button << " at " << dpi;
    EXPECT_LE(fontHeightOf(mainControl(button)), -scaled(9, dpi)) << button << " readable";
  }
  const std::vector<HWND> controls = controlsOf(window);
  for (const HWND label : controls) {
    if (!isLabel(label)) continue;
    for (const HWND other : controls) {
      // What stands after it on its row: where its box runs on past its text.
      if (other == label || GetParent(other) != GetParent(label) ||
          mayShare(label, other, window) ||
          rectIn(other, window).left <= rectIn(label, window).left)
        continue;
      EXPECT_FALSE(overlap(rectIn(label, window), rectIn(other, window)))
          << nameOf(label) << " " << rectText(rectIn(label, window)) << " lies over "
          << nameOf(other) << " " << rectText(rectIn(other, window)) << " at " << dpi << " DPI";
    }
  }
  // The whole text still shows: its box is at least as wide as its ink.
  const HWND interval = mainControl(app::kIntervalLabel);
  EXPECT_GE(boxIn(interval, window).width, inkOf(interval, L"时间间隔：").right);
}

}  // namespace
}  // namespace talvoren::test
