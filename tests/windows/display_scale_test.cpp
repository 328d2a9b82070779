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
#include "stored_settings_probe.h"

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

// The time and track columns wide enough for their texts, the text column the rest of the table's
// client area (beside a vertical scroll bar where one shows), and so no horizontal scroll bar.
void expectColumnsFillTheTable(gui::ReportList& table) {
  RECT client{};
  GetClientRect(table.handle(), &client);
  const int dpi = app::mainWindow().dpi();
  SCOPED_TRACE(std::to_string(dpi) + " DPI, " + std::to_string(table.rowCount()) + " rows");
  EXPECT_EQ(table.columnWidth(0) + table.columnWidth(1) + table.columnWidth(2), client.right);
  EXPECT_FALSE(styleOf(table.handle()) & WS_HSCROLL);
  const int margins = scaled(gui::kCellMargins, dpi);
  EXPECT_GE(table.columnWidth(0), table.textWidth("00:00:00,000 --> 00:00:00,000") + margins);
  EXPECT_GE(table.columnWidth(2), table.textWidth("轨道") + margins);
}

class DisplayScaleTest : public DraftWindowsTest {
 protected:
  void SetUp() override {
    DraftWindowsTest::SetUp();
    listDrafts(0);
  }
  HWND draftListWindow() { return app::draftListWindow()->handle(); }
  HWND mainControl(const char* name) { return app::mainWindow().control(name).handle(); }

  // The table at its scaled place; larger where the frame the system draws leaves the window's
  // client area larger than the table's (Wine draws every frame at one scale), as the table takes
  // what the window gives it.
  void expectTableAt(int dpi) {
    const Box table = boxIn(mainControl(app::kSubtitleTable), window);
    EXPECT_EQ(table.left, scaled(8, dpi));
    EXPECT_EQ(table.top, scaled(110, dpi));
    EXPECT_GE(table.width, scaled(605, dpi));
    EXPECT_GE(table.height, scaled(300, dpi));
    EXPECT_LE(table.left + table.width, clientSizeOf(window).cx);
  }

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
  AdjustWindowRectExForDpi(&frame96, WS_OVERLAPPEDWINDOW, FALSE, WS_EX_TOPMOST, 96);
  frame.right -= frame96.right - frame96.left;
  frame.bottom -= frame96.bottom - frame96.top;
  EXPECT_GE(main.cx, scaled(frame.right, dpi));
  EXPECT_GE(main.cy, scaled(frame.bottom, dpi));
  EXPECT_EQ(fontHeightOf(mainControl(app::kSubtitleTable)), -scaled(14, dpi));
  EXPECT_EQ(fontHeightOf(mainControl(app::kSaveAsButton)), -scaled(19, dpi));
  expectTableAt(dpi);
  auto& table = app::mainWindow().reportList(app::kSubtitleTable);
  // The time and track columns are fitted to their texts and the text column takes the rest.
  expectColumnsFillTheTable(table);
  EXPECT_GE(table.columnWidth(2), scaled(50, dpi));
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
  expectTableAt(after);
  EXPECT_EQ(draftList().columnWidth(0), scaled(200, after));
  expectColumnsFillTheTable(app::mainWindow().reportList(app::kSubtitleTable));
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

// A frame given back from config.ini: its 96-DPI pixels scaled again may round a pixel off at a
// scale that is not a whole multiple of 100%.
void expectNear(const RECT& shown, const RECT& placed) {
  const int off =
      std::max({std::abs(shown.left - placed.left), std::abs(shown.top - placed.top),
                std::abs(shown.right - placed.right), std::abs(shown.bottom - placed.bottom)});
  EXPECT_LE(off, 1) << rectText(shown) << " where it was " << rectText(placed);
}

// Both windows inside the work area, the list's rows in sight and the main window's buttons free.
void expectBothInsideTheWorkArea(HWND main, HWND listWindow, HWND list) {
  const RECT area = workArea();
  // A maximised window's frame lies beyond the work area's edges; its client area inside.
  RECT mainFrame = windowRectOf(main);
  if (IsZoomed(main)) {
    GetClientRect(main, &mainFrame);
    MapWindowPoints(main, nullptr, reinterpret_cast<POINT*>(&mainFrame), 2);
  }
  const RECT listFrame = windowRectOf(listWindow);
  SCOPED_TRACE("work area " + rectText(area) + " at " + std::to_string(displayDpi()) + " DPI");
  EXPECT_TRUE(contains(area, listFrame)) << "the draft list at " << rectText(listFrame);
  EXPECT_TRUE(contains(area, mainFrame)) << "the main window at " << rectText(mainFrame);
  EXPECT_TRUE(IsWindowVisible(listWindow));
  EXPECT_GE(SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0), 8) << "rows of the list in sight";
  for (const char* button : {app::kSaveAsButton, app::kSaveButton}) {
    const RECT frame = windowRectOf(app::mainWindow().control(button).handle());
    EXPECT_FALSE(overlap(listFrame, frame)) << "the list at " << rectText(listFrame) << " covers "
                                            << button << " at " << rectText(frame);
  }
}

// scripts/run-at-dpi.sh runs this at 192 DPI on a 1600 × 1000 display, at 150% on 1024 × 768 and at
// 125% on 1366 × 768 as well: on the smaller screens the main window is made no taller than the
// screen and narrower, and where even so the pair cannot stand side by side the list stands over
// the main window's edge, above its buttons.
TEST_F(DisplayScaleTest, BothWindowsStandInsideTheWorkArea) {
  expectBothInsideTheWorkArea(window, draftListWindow(), draftList().handle());
  EXPECT_EQ(originOf(draftListWindow()), dockedOrigin());
}

// The main window made larger, and as small as it lets the user make it: every control stays
// inside it and apart, the table and the boxes take the room, the buttons keep to the corner, and
// the list still stands beside it.
TEST_F(DisplayScaleTest, AResizedWindowKeepsEveryControlInsideIt) {
  const int dpi = displayDpi();
  const RECT area = workArea();
  const RECT frame = windowRectOf(window);
  const SIZE client = clientSizeOf(window);
  const Box table = boxIn(mainControl(app::kSubtitleTable), window);
  const Box button = boxIn(mainControl(app::kSaveButton), window);
  const Box folder = boxIn(mainControl(app::kDraftFolderBox), window);
  MINMAXINFO limits{};
  SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  // On a small screen it starts as narrow as it may be.
  EXPECT_LE(limits.ptMinTrackSize.x, frame.right - frame.left);
  EXPECT_LT(limits.ptMinTrackSize.y, frame.bottom - frame.top) << "it may be made lower";
  const struct {
    const char* what;
    int width, height;
  } sizes[] = {
      // As far as the work area has room for it.
      {"larger",
       std::min<int>(frame.right - frame.left + scaled(300, dpi), area.right - frame.left),
       std::min<int>(frame.bottom - frame.top + scaled(200, dpi), area.bottom - frame.top)},
      {"the smallest", limits.ptMinTrackSize.x, limits.ptMinTrackSize.y},
  };
  for (const auto& size : sizes) {
    SCOPED_TRACE(size.what);
    SetWindowPos(window, nullptr, 0, 0, size.width, size.height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    pumpMessages();
    const SIZE now = clientSizeOf(window);
    const int wider = now.cx - client.cx, taller = now.cy - client.cy;
    EXPECT_EQ(boxIn(mainControl(app::kSubtitleTable), window),
              (Box{table.left, table.top, table.width + wider, table.height + taller}));
    EXPECT_EQ(boxIn(mainControl(app::kSaveButton), window),
              (Box{button.left + wider, button.top + taller, button.width, button.height}));
    EXPECT_EQ(boxIn(mainControl(app::kDraftFolderBox), window).width, folder.width + wider);
    expectColumnsFillTheTable(app::mainWindow().reportList(app::kSubtitleTable));
    expectBothWindowsWhole(dpi);
  }
}

// The size, the place and the maximised state come back at the next start, kept in config.ini in
// 96-DPI pixels; maximised, the window leaves the list its room and its buttons free.
TEST_F(DisplayScaleTest, TheMainWindowsPlaceIsRestoredAtTheNextStart) {
  const int dpi = displayDpi();
  const RECT area = workArea();
  const RECT before = windowRectOf(window);
  const int left = area.left + scaled(20, dpi), top = area.top + scaled(30, dpi);
  // Larger, as far as the work area has room for it.
  const RECT placed{
      left, top,
      left + std::min<int>(before.right - before.left + scaled(40, dpi), area.right - left),
      top + std::min<int>(before.bottom - before.top + scaled(24, dpi), area.bottom - top)};
  SetWindowPos(window, nullptr, placed.left, placed.top, placed.right - placed.left,
               placed.bottom - placed.top, SWP_NOZORDER | SWP_NOACTIVATE);
  pumpMessages();
  restartProgram();
  expectNear(windowRectOf(window), placed);
  EXPECT_EQ(storedSetting(kWindowWidthSetting),
            std::to_string(rescaled(placed.right - placed.left, dpi, kTableDpi)));
  EXPECT_EQ(storedSetting(kWindowLeftSetting),
            std::to_string(rescaled(placed.left, dpi, kTableDpi)));
  EXPECT_EQ(storedSetting(kWindowMaximisedSetting), "0");

  ShowWindow(window, SW_MAXIMIZE);
  pumpMessages();
  ASSERT_TRUE(IsZoomed(window));
  restartProgram();
  EXPECT_TRUE(IsZoomed(window)) << "maximised again";
  EXPECT_EQ(storedSetting(kWindowMaximisedSetting), "1");
  expectBothInsideTheWorkArea(window, draftListWindow(), draftList().handle());
  MINMAXINFO limits{};
  SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  const RECT list = windowRectOf(draftListWindow());
  // Where the work area is wide enough for the list beside the window at its smallest.
  if (area.right - area.left >= limits.ptMinTrackSize.x + list.right - list.left) {
    EXPECT_LE(windowRectOf(mainControl(app::kSubtitleTable)).right, list.left)
        << "the list beside it, over none of the table";
  }
  ShowWindow(window, SW_RESTORE);
  pumpMessages();
  expectNear(windowRectOf(window), placed);
}

// A place that no screen shows any more is not used; one that reaches past the work area is moved
// inside it, and one smaller than the window may be is made as large as that.
TEST_F(DisplayScaleTest, AStoredPlaceIsUsedOnlyOnAScreenAndInsideTheWorkArea) {
  const int dpi = displayDpi();
  const RECT first = windowRectOf(window);
  const RECT area = workArea();
  storeSettings({{kWindowLeftSetting, "-30000"},
                 {kWindowTopSetting, "-30000"},
                 {kWindowWidthSetting, "700"},
                 {kWindowHeightSetting, "560"}});
  restartProgram();
  EXPECT_EQ(rectText(windowRectOf(window)), rectText(first)) << "placed as at a first start";

  const int right = rescaled(area.right, dpi, kTableDpi);
  storeSettings({{kWindowLeftSetting, std::to_string(right - 100)},
                 {kWindowTopSetting, "0"},
                 {kWindowWidthSetting, "100"},
                 {kWindowHeightSetting, "50"}});
  restartProgram();
  MINMAXINFO limits{};
  SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  const RECT shown = windowRectOf(window);
  EXPECT_EQ(shown.right - shown.left, limits.ptMinTrackSize.x);
  EXPECT_EQ(shown.bottom - shown.top, limits.ptMinTrackSize.y);
  EXPECT_EQ(shown.right, area.right) << "moved inside the work area";
}

// The text column takes the rest of the table beside the vertical scroll bar of a long draft,
// also in a wider window; the time and track widths the user drags are kept for the next start.
TEST_F(DisplayScaleTest, TheColumnsFitTheTableAndTheDraggedWidthsAreKept) {
  const int dpi = displayDpi();
  std::vector<SubtitleRow> rows;
  for (int i = 0; i < 80; ++i)
    rows.push_back({.timeRange = "00:00:01,000 --> 00:00:02,000", .text = "行", .track = 1});
  app::showRows(rows);
  pumpMessages();
  auto& table = app::mainWindow().reportList(app::kSubtitleTable);
  ASSERT_TRUE(styleOf(table.handle()) & WS_VSCROLL) << "a vertical scroll bar";
  expectColumnsFillTheTable(table);
  const RECT frame = windowRectOf(window);
  SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left + scaled(120, dpi),
               frame.bottom - frame.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  pumpMessages();
  expectColumnsFillTheTable(table);

  // The divider after the time column dragged to the right with the mouse.
  const auto header = reinterpret_cast<HWND>(SendMessageW(table.handle(), LVM_GETHEADER, 0, 0));
  RECT bar{};
  GetClientRect(header, &bar);
  const int divider = table.columnWidth(0);
  const int wider = divider + scaled(30, dpi);
  const LPARAM from = MAKELPARAM(divider - 1, bar.bottom / 2);
  const LPARAM to = MAKELPARAM(wider - 1, bar.bottom / 2);
  PostMessageW(header, WM_MOUSEMOVE, 0, from);
  PostMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, from);
  PostMessageW(header, WM_MOUSEMOVE, MK_LBUTTON, to);
  PostMessageW(header, WM_LBUTTONUP, 0, to);
  pumpMessages();
  ASSERT_EQ(table.columnWidth(0), wider) << "dragged";
  expectColumnsFillTheTable(table);
  EXPECT_EQ(storedSetting(kTimeColumnSetting), std::to_string(rescaled(wider, dpi, kTableDpi)));
  restartProgram();
  EXPECT_EQ(app::mainWindow().reportList(app::kSubtitleTable).columnWidth(0),
            scaled(rescaled(wider, dpi, kTableDpi), dpi));
  expectColumnsFillTheTable(app::mainWindow().reportList(app::kSubtitleTable));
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

// "打开保存路径" is drawn in the middle of its row: as much room above its characters as below.
TEST_F(DisplayScaleTest, TheOpenSaveFolderLinkIsCentredOnItsRow) {
  app::mainWindow().tabControl(app::kSettingsTabs).selectTab(1);
  const HWND link = mainControl(app::kOpenSaveFolderLabel);
  RECT box{};
  GetClientRect(link, &box);
  const PaintedList painted(link);
  // The link's light blue on the window's grey: nearer than ink on white.
  const DWORD back = painted.background(box);
  std::vector<bool> rows;
  for (int y = box.top; y < box.bottom; ++y) {
    bool ink = false;
    for (int x = box.left; x < box.right && !ink; ++x) {
      const DWORD pixel = painted.at(x, y);
      int distance = 0;
      for (int shift = 0; shift <= 16; shift += 8)
        distance += std::abs(static_cast<int>((pixel >> shift) & 0xFF) -
                             static_cast<int>((back >> shift) & 0xFF));
      ink = distance > 90;
    }
    rows.push_back(ink);
  }
  const auto first = std::find(rows.begin(), rows.end(), true);
  const auto last = std::find(rows.rbegin(), rows.rend(), true);
  ASSERT_NE(first, rows.end()) << "the link's text is drawn";
  const auto above = first - rows.begin(), below = last - rows.rbegin();
  EXPECT_LE(std::abs(above - below), scaled(2, displayDpi()))
      << above << " rows above, " << below << " below at " << displayDpi() << " DPI";
  app::mainWindow().tabControl(app::kSettingsTabs).selectTab(0);
}

// The tabs' labels keep the room beside them that they have at 100%, scaled.
TEST_F(DisplayScaleTest, TabLabelsHaveTheirMarginsAtEveryScale) {
  const int dpi = displayDpi();
  const HWND tabs = mainControl(app::kSettingsTabs);
  const wchar_t* captions[] = {L"读取", L"保存", L"内容"};
  for (int tab = 0; tab < 3; ++tab) {
    RECT item{};
    SendMessageW(tabs, TCM_GETITEMRECT, tab, reinterpret_cast<LPARAM>(&item));
    EXPECT_GE(item.right - item.left, extentOf(tabs, captions[tab]).cx + 2 * scaled(6, dpi))
        << toUtf8(captions[tab]) << " at " << dpi << " DPI";
  }
}

// "s/次" stands on its box's line: its text, which a label draws from its top, starts at the
// height of the box's first character.
TEST_F(DisplayScaleTest, TheIntervalUnitSitsOnItsBoxsLine) {
  const int dpi = displayDpi();
  const HWND box = mainControl(app::kIntervalBox);
  const LRESULT at = SendMessageW(box, EM_POSFROMCHAR, 0, 0);
  ASSERT_NE(at, -1) << "the box holds its interval";
  POINT first{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
  ClientToScreen(box, &first);
  RECT unit{};
  GetWindowRect(mainControl(app::kIntervalUnitLabel), &unit);
  EXPECT_NEAR(unit.top, first.y, std::max(1, dpi / 96)) << dpi << " DPI";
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
