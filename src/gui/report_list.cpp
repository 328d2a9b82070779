/*
 * Wraps a list-view control in report mode. Columns are appended at the header's item count, cells
 * are read and written by message, and selection and focus are set per row through
 * LVM_SETITEMSTATE. In owner-data use the list asks for each cell's text through LVN_GETDISPINFOW,
 * answered from source_, while setRowCount sets the count. One column may fill the width the
 * others leave. fillRest recomputes it on resize and on other columns' width changes, with
 * filling_ blocking re-entry. Header clicks, finished column drags and double clicks are passed on
 * through raise.
 */
#include <windows.h>

#include <commctrl.h>

#include <algorithm>

#include "gui/controls.h"
#include "platform/line_breaks.h"
#include "platform/utf16.h"

namespace talvoren::gui {

void ReportList::addColumn(std::string_view title, int width) {
  if (!handle()) return;
  std::wstring wide = toUtf16(title);
  LVCOLUMNW column{};
  column.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
  column.fmt = LVCFMT_LEFT;
  column.cx = width;
  column.pszText = wide.data();
  const auto header = reinterpret_cast<HWND>(SendMessageW(handle(), LVM_GETHEADER, 0, 0));
  // The header's item count is the number of columns, so the new column goes after the last and
  // its iSubItem matches that index.
  const auto index = SendMessageW(header, HDM_GETITEMCOUNT, 0, 0);
  column.iSubItem = static_cast<int>(index);
  SendMessageW(handle(), LVM_INSERTCOLUMNW, static_cast<WPARAM>(index),
               reinterpret_cast<LPARAM>(&column));
}

int ReportList::columnWidth(int column) const {
  if (!handle()) return 0;
  return static_cast<int>(
      SendMessageW(handle(), LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
}

void ReportList::setColumnWidth(int column, int width) {
  if (handle())
    SendMessageW(handle(), LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), MAKELPARAM(width, 0));
}

int ReportList::textWidth(std::string_view text) const {
  if (!handle()) return 0;
  const std::wstring wide = toUtf16(text);
  return static_cast<int>(
      SendMessageW(handle(), LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(wide.c_str())));
}

int ReportList::appendRow() {
  if (!handle()) return -1;
  LVITEMW item{};
  item.mask = LVIF_TEXT;
  // Inserting at the current row count appends; the answer is the new row's index, or -1 when the
  // insert fails.
  item.iItem = rowCount();
  item.pszText = const_cast<wchar_t*>(L"");
  return static_cast<int>(
      SendMessageW(handle(), LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
}

// LVM_GETITEMTEXTW says nothing about truncation: the buffer grows until the text no longer
// fills it.
std::string ReportList::cell(int row, int column) const {
  // A row outside the list gives an empty string without sending the message.
  if (!handle() || row < 0 || row >= rowCount()) return {};
  std::wstring buffer(256, L'\0');
  for (;;) {
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = buffer.data();
    item.cchTextMax = static_cast<int>(buffer.size());
    const auto copied = static_cast<size_t>(SendMessageW(
        handle(), LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)));
    // Only a text that leaves a spare slot is known to be whole: 256 slots accept up to 254
    // characters, while a 255-character text fills the buffer and the loop retries with 512.
    if (copied + 1 < buffer.size()) return toUtf8(std::wstring_view(buffer.data(), copied));
    buffer.assign(buffer.size() * 2, L'\0');
  }
}

void ReportList::setCell(int row, int column, std::string_view text) {
  if (!handle()) return;
  std::wstring wide = toUtf16(text);
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = wide.data();
  SendMessageW(handle(), LVM_SETITEMTEXTW, static_cast<WPARAM>(row),
               reinterpret_cast<LPARAM>(&item));
}

int ReportList::rowCount() const {
  if (!handle()) return 0;
  return static_cast<int>(SendMessageW(handle(), LVM_GETITEMCOUNT, 0, 0));
}

void ReportList::deleteAllRows() {
  if (handle()) SendMessageW(handle(), LVM_DELETEALLITEMS, 0, 0);
}

int ReportList::focusedRow() const {
  if (!handle()) return -1;
  // Searching from -1 starts before row 0, so this gives the first row with the flag, or -1 when
  // none has it.
  return static_cast<int>(SendMessageW(handle(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1),
                                       MAKELPARAM(LVNI_FOCUSED, 0)));
}

int ReportList::firstSelectedRow() const {
  if (!handle()) return -1;
  return static_cast<int>(SendMessageW(handle(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1),
                                       MAKELPARAM(LVNI_SELECTED, 0)));
}

std::vector<int> ReportList::selectedRows() const {
  std::vector<int> rows;
  if (!handle()) return rows;
  int row = -1;
  // Each search starts after the previous hit, so rows come in ascending order until the message
  // answers -1.
  while ((row = static_cast<int>(SendMessageW(handle(), LVM_GETNEXTITEM, static_cast<WPARAM>(row),
                                              MAKELPARAM(LVNI_SELECTED, 0)))) >= 0) {
    rows.push_back(row);
  }
  return rows;
}

namespace {

void setRowState(HWND list, int row, UINT state, UINT mask) {
  LVITEMW item{};
  // Only the bits in the mask change and state gives their new values, so a state of 0 clears the
  // flag.
  item.stateMask = mask;
  item.state = state;
  SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

}  // namespace

void ReportList::showRow(int row) {
  if (handle()) SendMessageW(handle(), LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
}

void ReportList::selectRows(const std::vector<int>& rows, int focused) {
  if (!handle()) return;
  // Row -1 stands for every row, which the list then visits one by one unless it knows that none
  // is selected: in a long owner-data list that costs more than the rest. The focus is taken from
  // the one row that has it.
  setRowState(handle(), -1, 0, LVIS_SELECTED);
  // The old focus is cleared only when another row is to take it; with `focused` at -1 the focus
  // stays where it was.
  const int hadFocus = focused >= 0 ? focusedRow() : -1;
  if (hadFocus >= 0 && hadFocus != focused) setRowState(handle(), hadFocus, 0, LVIS_FOCUSED);
  // Rows are selected one at a time; a row listed twice just gets the same flag again.
  for (int row : rows) setRowState(handle(), row, LVIS_SELECTED, LVIS_SELECTED);
  if (focused >= 0) setRowState(handle(), focused, LVIS_FOCUSED, LVIS_FOCUSED);
}

void ReportList::selectAllRows() {
  // Row -1 applies the selection to every row in one message.
  if (handle()) setRowState(handle(), -1, LVIS_SELECTED, LVIS_SELECTED);
}

void ReportList::showSortArrow(int column, bool ascending) {
  if (!handle()) return;
  const auto header = reinterpret_cast<HWND>(SendMessageW(handle(), LVM_GETHEADER, 0, 0));
  const auto count = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
  for (int index = 0; index < count; ++index) {
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    // Every header item loses both arrow flags and only the chosen column gets one, so a column
    // out of range leaves no arrow at all.
    item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
    if (index == column) item.fmt |= ascending ? HDF_SORTUP : HDF_SORTDOWN;
    SendMessageW(header, HDM_SETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  }
}

void ReportList::setFillColumn(int column) {
  // A negative column turns filling off: fillRest returns at once for it.
  fillColumn_ = column;
  fillRest();
}

namespace {

int headerColumnCount(HWND list) {
  const auto header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  return static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
}

}  // namespace

void ReportList::fillRest() {
  // filling_ keeps a call made while this one is setting the width from starting over.
  if (!handle() || fillColumn_ < 0 || filling_) return;
  const int columns = headerColumnCount(handle());
  // A fill column not yet added is left alone until a later call finds it.
  if (fillColumn_ >= columns) return;
  RECT client{};
  GetClientRect(handle(), &client);
  int others = 0;
  for (int column = 0; column < columns; ++column) {
    if (column != fillColumn_) others += columnWidth(column);
  }
  // The client width left by the other columns, but never under two wide characters: a 500-pixel
  // client with 420 taken gives 80.
  const int width = std::max(static_cast<int>(client.right) - others, 2 * textWidth("字"));
  // An unchanged width sends nothing.
  if (width == columnWidth(fillColumn_)) return;
  filling_ = true;
  setColumnWidth(fillColumn_, width);
  filling_ = false;
}

// The list's width and its columns' are known only once it has taken them in.
void ReportList::afterOwnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETFOCUS || message == WM_KILLFOCUS) {
    // An empty list's frame depends on the focus, so it is repainted when the focus comes or goes.
    if (rowCount() == 0) InvalidateRect(handle(), nullptr, TRUE);
  } else if (message == WM_PAINT) {
    // This runs after the list has painted, so the frame lands on top of its drawing.
    if (const HDC dc = GetDC(handle())) {
      drawEmptyFocus(dc);
      ReleaseDC(handle(), dc);
    }
  } else if (message == WM_PRINTCLIENT) {
    // WM_PRINTCLIENT brings its own device context in wParam.
    drawEmptyFocus(reinterpret_cast<HDC>(wParam));
  } else if (message == WM_SIZE) {
    fillRest();
  } else if (message == WM_NOTIFY) {
    // Only the code is read before it is checked; the header's notices about columns other than
    // the fill column make the fill column take up the difference.
    const auto& change = *reinterpret_cast<const NMHEADERW*>(lParam);
    const UINT code = change.hdr.code;
    if (code == HDN_ITEMCHANGEDW || code == HDN_ITEMCHANGEDA) {
      if (change.iItem != fillColumn_) fillRest();
    } else if ((code == HDN_ENDTRACKW || code == HDN_ENDTRACKA) && change.iItem != fillColumn_) {
      // The header applies the width it reports only after this notice: the handler reads it
      // from the list, so the list takes it now.
      if (change.pitem && (change.pitem->mask & HDI_WIDTH))
        setColumnWidth(change.iItem, change.pitem->cxy);
      // Finished drags of any column but the fill column are reported with that column's index.
      raise(Event::ColumnResized, {.column = change.iItem});
    }
  }
}

void ReportList::setRowCount(int count) {
  if (handle())
    SendMessageW(handle(), LVM_SETITEMCOUNT, static_cast<WPARAM>(count), LVSICF_NOSCROLL);
}

// Only the rows in view are asked for: the list invalidates each row it is given on its own,
// which for thousands of rows out of view costs more than the painting.
void ReportList::redrawRows(int first, int last) {
  if (!handle()) return;
  const auto top = static_cast<int>(SendMessageW(handle(), LVM_GETTOPINDEX, 0, 0));
  // The row cut by the list's bottom edge is in view too.
  const auto inView = static_cast<int>(SendMessageW(handle(), LVM_GETCOUNTPERPAGE, 0, 0)) + 1;
  // With row 100 at the top and 20 rows per page, rows 100 to 120 are in view: a request for 0 to
  // 5000 becomes 100 to 120, and one for 0 to 50 sends nothing.
  first = std::max(first, top);
  last = std::min(last, top + inView - 1);
  if (first <= last) SendMessageW(handle(), LVM_REDRAWITEMS, static_cast<WPARAM>(first), last);
}

// Cut to the buffer the list hands over, as a list with its own texts cuts them.
void ReportList::copyCellText(NMLVDISPINFOW& request) const {
  LVITEMW& item = request.item;
  // Nothing is written when the list asks for no text or hands over no room.
  if (!(item.mask & LVIF_TEXT) || !item.pszText || item.cchTextMax <= 0) return;
  // The list draws a line break as a box: its text shows the mark instead.
  std::wstring text =
      source_ ? toUtf16(withLfBreaks(source_(item.iItem, item.iSubItem))) : std::wstring();
  std::ranges::replace(text, L'\n', kLineBreakMark);
  // One slot is kept for the terminator: with 10 slots a 15-character text keeps 9 characters.
  const size_t length = std::min(text.size(), static_cast<size_t>(item.cchTextMax) - 1);
  std::copy_n(text.data(), length, item.pszText);
  item.pszText[length] = L'\0';
}

LRESULT ReportList::onNotify(NMHDR& header) {
  if (header.code == LVN_GETDISPINFOW) {
    // In owner-data mode the list asks for each cell's text through this notice.
    copyCellText(reinterpret_cast<NMLVDISPINFOW&>(header));
    return 0;
  }
  if (header.code == LVN_COLUMNCLICK) {
    raise(Event::ColumnClicked, {.column = reinterpret_cast<const NMLISTVIEW&>(header).iSubItem});
    return 0;
  }
  if (header.code == NM_CUSTOMDRAW)
    return onCustomDraw(reinterpret_cast<const NMLVCUSTOMDRAW&>(header));
  // Of the remaining notices only double clicks are handled; every other one answers 0.
  if (header.code != NM_DBLCLK) return 0;
  const auto& activate = reinterpret_cast<const NMITEMACTIVATE&>(header);
  // Shift counts 1, Control 2 and Alt 4, so Shift+Alt gives 5.
  int shift = 0;
  if (activate.uKeyFlags & LVKF_SHIFT) shift |= 1;
  if (activate.uKeyFlags & LVKF_CONTROL) shift |= 2;
  if (activate.uKeyFlags & LVKF_ALT) shift |= 4;
  raise(Event::DoubleClicked,
        {.button = 1, .shift = shift, .x = activate.ptAction.x, .y = activate.ptAction.y});
  return 0;
}

}  // namespace talvoren::gui
