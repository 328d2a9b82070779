#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <climits>

#include "gui/display_dpi.h"
#include "gui/form.h"
#include "gui/window_text.h"

namespace talvoren::gui {
namespace {

// A drop-down list needs room below its selection field for the list it opens.
constexpr int kDropDownListHeight = 200;
// Room beside a text inside its box, both sides together, in 96-DPI pixels: a push button's
// border and focus frame, a group box's frame line and the gaps around its caption.
constexpr int kButtonTextMargins = 8;
constexpr int kCaptionMargins = 16;
// Beside and above a tab's label, as the tab control has it at 96 DPI.
constexpr int kTabPaddingX = 6;
constexpr int kTabPaddingY = 3;

// Controls placed by the table. A status bar places itself along the bottom edge; components
// have no window.
bool placedByTable(ControlKind kind) {
  return kind != ControlKind::StatusBar && kind != ControlKind::Timer &&
         kind != ControlKind::FileDialog;
}

bool isContainer(ControlKind kind) {
  return kind == ControlKind::GroupBox || kind == ControlKind::TabControl;
}

bool sameRow(const Place& a, const Place& b) {
  return a.top < b.top + b.height && b.top < a.top + a.height;
}

bool areSiblings(const ControlSpec& a, const ControlSpec& b) {
  return a.parent == b.parent && a.page == b.page;
}

// The height of the characters in the control's font, without the room above them for accents.
int characterHeightIn(HWND control) {
  LOGFONTW logical{};
  const auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
  if (font && GetObjectW(font, sizeof logical, &logical) && logical.lfHeight < 0)
    return -logical.lfHeight;
  return textExtentIn(control, "字").cy;
}

// A drop-down list's selection field is as tall as its font makes it; where the font leaves room
// it is made as tall as its place, so that it does not reach into the row below.
void fitSelectionField(HWND combo, int height) {
  RECT shown{};
  GetWindowRect(combo, &shown);
  const auto field =
      static_cast<int>(SendMessageW(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
  const int over = shown.bottom - shown.top - height;
  if (over <= 0 || field <= 0) return;
  SendMessageW(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1),
               std::max(field - over, characterHeightIn(combo)));
}

}  // namespace

// Fonts, places and the client area at the form's scale; answers the client area it needs.
SIZE Form::layOut() {
  applyFonts();
  for (Entry& entry : entries_) entry.laidOut = scaledPlace(entry.spec.place, dpi_);
  SIZE client{scaled(tableClient_.cx, dpi_), scaled(tableClient_.cy, dpi_)};
  const int spare = std::max(0, static_cast<int>(client.cx) - contentRight(""));
  fitContents("");
  endLabelsAtTheirNeighbours();
  client.cx = std::max(static_cast<int>(client.cx), contentRight("") + spare);
  client.cy = std::max(static_cast<int>(client.cy), contentBottom() + statusBarHeight());
  for (Entry& entry : entries_) entry.fitted = entry.laidOut;
  fittedClient_ = client;
  moveControls();
  scaleColumnsAndParts();
  return client;
}

// Every control gets its font at the new scale; the fonts it had are released once none uses
// them any more.
void Form::applyFonts() {
  std::vector<OwnedFont> previous = std::move(fonts_);
  fonts_.clear();
  for (Entry& entry : entries_) {
    const HWND handle = entry.control->handle();
    if (!handle) continue;
    SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(fontFor(entry.spec.font)), FALSE);
    // A tab's label keeps the room around it that the system gives it at 100%, scaled.
    if (entry.spec.kind == ControlKind::TabControl) {
      SendMessageW(handle, TCM_SETPADDING, 0,
                   MAKELPARAM(scaled(kTabPaddingX, dpi_), scaled(kTabPaddingY, dpi_)));
    }
    entry.control->onFontChanged();
  }
  // A status bar takes its height from its font when it is next sized.
  resizeStatusBars();
}

// The texts inside `container` ("" for the window) fit their boxes, deepest first: a box too
// small grows, and what follows it on its row moves along.
void Form::fitContents(const std::string& container) {
  for (Entry& entry : entries_) {
    if (entry.spec.parent != container || !entry.control->handle()) continue;
    if (!placedByTable(entry.spec.kind)) continue;
    if (isContainer(entry.spec.kind)) fitContainer(entry);
    entry.laidOut.width = std::max(entry.laidOut.width, textNeed(entry));
    clearRowAfter(entry);
  }
}

// A container grows with its contents and keeps the room it had to their right.
void Form::fitContainer(Entry& container) {
  const int spare = std::max(0, container.laidOut.width - contentRight(container.spec.name));
  fitContents(container.spec.name);
  container.laidOut.width =
      std::max(container.laidOut.width, contentRight(container.spec.name) + spare);
}

// The siblings on the entry's row that start after it move right until they clear what it shows.
void Form::clearRowAfter(const Entry& entry) {
  const int reach = reachOf(entry);
  int nextLeft = INT_MAX;
  for (const Entry& other : entries_) {
    if (&other == &entry || !areSiblings(other.spec, entry.spec)) continue;
    if (!placedByTable(other.spec.kind) || !sameRow(other.laidOut, entry.laidOut)) continue;
    if (other.laidOut.left > entry.laidOut.left) nextLeft = std::min(nextLeft, other.laidOut.left);
  }
  if (nextLeft >= reach) return;
  for (Entry& other : entries_) {
    if (&other == &entry || !areSiblings(other.spec, entry.spec)) continue;
    if (sameRow(other.laidOut, entry.laidOut) && other.laidOut.left >= nextLeft)
      other.laidOut.left += reach - nextLeft;
  }
}

// The width the control's text needs in the font it really has.
int Form::textNeed(const Entry& entry) const {
  if (entry.spec.text.empty()) return 0;
  const int text = textExtentIn(entry.control->handle(), entry.spec.text).cx;
  switch (entry.spec.kind) {
    case ControlKind::Label:
    case ControlKind::Link:
      return text;
    case ControlKind::Button:
      return text + scaled(kButtonTextMargins, dpi_);
    case ControlKind::GroupBox:
      return text + scaled(kCaptionMargins, dpi_);
    default:
      return 0;
  }
}

// A label's box runs on past its text in many tables: it ends where the next control on its row
// begins, so that it never lies over that control (a transparent label would hide the edge of a
// box beside it, and take its clicks). Its text still fits: that control stands clear of the ink.
void Form::endLabelsAtTheirNeighbours() {
  for (Entry& label : entries_) {
    if (label.spec.kind != ControlKind::Label || !label.control->handle()) continue;
    for (const Entry& other : entries_) {
      if (&other == &label || !areSiblings(other.spec, label.spec)) continue;
      if (!placedByTable(other.spec.kind) || !sameRow(other.laidOut, label.laidOut)) continue;
      if (other.laidOut.left > label.laidOut.left)
        label.laidOut.width =
            std::min(label.laidOut.width, other.laidOut.left - label.laidOut.left);
    }
  }
}

// How far right a control shows anything: a label shows only its text's ink; where its box runs
// on, under the next control, nothing of it is hidden.
int Form::reachOf(const Entry& entry) const {
  const bool textOnly =
      entry.spec.kind == ControlKind::Label || entry.spec.kind == ControlKind::Link;
  if (textOnly && !entry.spec.text.empty()) {
    const int ink = textInkWidthIn(entry.control->handle(), entry.spec.text);
    return entry.laidOut.left + std::min(entry.laidOut.width, ink);
  }
  return entry.laidOut.left + entry.laidOut.width;
}

int Form::contentRight(const std::string& container) const {
  int right = 0;
  for (const Entry& entry : entries_) {
    if (entry.spec.parent == container && placedByTable(entry.spec.kind) && entry.control->handle())
      right = std::max(right, entry.laidOut.left + entry.laidOut.width);
  }
  return right;
}

int Form::contentBottom() const {
  int bottom = 0;
  for (const Entry& entry : entries_) {
    if (entry.spec.parent.empty() && placedByTable(entry.spec.kind) && entry.control->handle())
      bottom = std::max(bottom, entry.laidOut.top + entry.laidOut.height);
  }
  return bottom;
}

int Form::statusBarHeight() const {
  for (const Entry& entry : entries_) {
    if (entry.spec.kind != ControlKind::StatusBar || !entry.control->handle()) continue;
    RECT bar{};
    GetWindowRect(entry.control->handle(), &bar);
    return bar.bottom - bar.top;
  }
  return 0;
}

void Form::moveControls() {
  for (Entry& entry : entries_) {
    const HWND handle = entry.control->handle();
    if (!handle || !placedByTable(entry.spec.kind)) continue;
    const Place& place = entry.laidOut;
    const Placement placement = placementOf(entry.spec);
    const int listRoom =
        entry.spec.kind == ControlKind::ComboBox ? scaled(kDropDownListHeight, dpi_) : 0;
    SetWindowPos(handle, nullptr, placement.offset.x + place.left, placement.offset.y + place.top,
                 place.width, place.height + listRoom, SWP_NOZORDER | SWP_NOACTIVATE);
    if (entry.spec.kind == ControlKind::ComboBox) fitSelectionField(handle, place.height);
    if (entry.spec.kind == ControlKind::TabControl) placeTabPages(entry);
  }
}

// The controls follow a client area larger or smaller than the one the layout made, as their table
// says: boxes grow, and what stands beyond them moves along.
void Form::followClientSize(SIZE client) {
  if (fittedClient_.cx == 0) return;
  followContainer("", {client.cx - fittedClient_.cx, client.cy - fittedClient_.cy});
  moveControls();
}

void Form::followContainer(const std::string& container, SIZE grown) {
  for (Entry& entry : entries_) {
    if (entry.spec.parent != container || !placedByTable(entry.spec.kind)) continue;
    const unsigned follows = entry.spec.follows;
    Place& place = entry.laidOut;
    place = entry.fitted;
    if (follows & kMovesRight) place.left += grown.cx;
    if (follows & kGrowsWide) place.width += grown.cx;
    if (follows & kMovesDown) place.top += grown.cy;
    if (follows & kGrowsTall) place.height += grown.cy;
    if (isContainer(entry.spec.kind)) {
      followContainer(entry.spec.name,
                      {place.width - entry.fitted.width, place.height - entry.fitted.height});
    }
  }
}

SIZE Form::smallestOuterSize() const {
  const SIZE client{fittedClient_.cx - scaled(spec_.mayShrinkWidth, dpi_),
                    fittedClient_.cy - scaled(spec_.mayShrinkHeight, dpi_)};
  return outerSizeFor(client, spec_.style, spec_.exStyle, dpi_);
}

// The smallest size keeps every control usable; maximised, the window leaves the room asked for
// on the right of its monitor's work area.
void Form::onGetMinMaxInfo(MINMAXINFO& limits) const {
  if (fittedClient_.cx == 0) return;
  const SIZE smallest = smallestOuterSize();
  limits.ptMinTrackSize = {smallest.cx, smallest.cy};
  if (!maximisedReserve_) return;
  const int reserve = maximisedReserve_();
  limits.ptMaxSize.x = std::max(limits.ptMaxSize.x - reserve, smallest.cx);
}

// The pages cover the tab control's display area, which follows its size and its tabs' font.
void Form::placeTabPages(const Entry& tab) {
  RECT display{0, 0, tab.laidOut.width, tab.laidOut.height};
  SendMessageW(tab.control->handle(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
  pageOffsets_[tab.spec.name] = {display.left, display.top};
  const Placement placement = placementOf(tab.spec);
  const auto& pages = static_cast<const TabControl&>(*tab.control);
  for (int index = 0; pages.page(index); ++index) {
    SetWindowPos(pages.page(index), nullptr, placement.offset.x + tab.laidOut.left + display.left,
                 placement.offset.y + tab.laidOut.top + display.top, display.right - display.left,
                 display.bottom - display.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void Form::scaleColumnsAndParts() {
  for (Entry& entry : entries_) {
    if (entry.spec.kind == ControlKind::ReportList) {
      auto& list = static_cast<ReportList&>(*entry.control);
      for (size_t column = 0; column < entry.spec.columns.size(); ++column) {
        list.setColumnWidth(static_cast<int>(column),
                            scaled(entry.spec.columns[column].width, dpi_));
      }
    } else if (entry.spec.kind == ControlKind::StatusBar) {
      std::vector<int> widths;
      for (const int width : entry.spec.partWidths) widths.push_back(scaled(width, dpi_));
      static_cast<StatusBar&>(*entry.control).setParts(widths);
    }
  }
}

// A status bar runs along its window's bottom edge only once told the window's size.
void Form::resizeStatusBars() {
  for (Entry& entry : entries_) {
    if (entry.spec.kind == ControlKind::StatusBar && entry.control->handle())
      SendMessageW(entry.control->handle(), WM_SIZE, 0, 0);
  }
}

void Form::sizeWindow(POINT origin, SIZE client) {
  SIZE outer = outerSizeFor(client, spec_.style, spec_.exStyle, dpi_);
  SetWindowPos(window_, nullptr, origin.x, origin.y, outer.cx, outer.cy,
               SWP_NOZORDER | SWP_NOACTIVATE);
  // A system that draws the frame at another scale than the window's (Wine keeps one scale for
  // every frame) leaves less room inside: the window grows until the client area is whole.
  RECT got{};
  GetClientRect(window_, &got);
  if (got.right < client.cx || got.bottom < client.cy) {
    outer.cx += std::max(0L, client.cx - got.right);
    outer.cy += std::max(0L, client.cy - got.bottom);
    SetWindowPos(window_, nullptr, 0, 0, outer.cx, outer.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  resizeStatusBars();
}

// The window was moved to a display of another scale, or the scale changed: the form lays itself
// out again and takes the place the system suggests.
void Form::onDpiChanged(int dpi, const RECT& suggested) {
  dpi_ = dpi;
  sizeWindow({suggested.left, suggested.top}, layOut());
  RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  if (rescaledHandler_) rescaledHandler_();
}

}  // namespace talvoren::gui
