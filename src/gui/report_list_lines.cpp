#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <string_view>

#include "gui/controls.h"
#include "gui/display_dpi.h"
#include "platform/line_breaks.h"
#include "platform/utf16.h"

namespace talvoren::gui {
namespace {

// A cell's text stands this far inside its left and right edges, as the list's own texts stand
// (96-DPI pixels).
constexpr int kCellTextInset = 6;
// Ends the last line shown of a cell that has more than fit.
constexpr wchar_t kMoreLines[] = L"…";

HFONT fontOf(HWND list) {
  return reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0));
}

// The height of one line of text in `dc`'s font.
int lineHeightIn(HDC dc) {
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  return std::max(1, static_cast<int>(metrics.tmHeight));
}

int lineHeightOf(HWND list) {
  const HDC dc = GetDC(list);
  const HGDIOBJ before = SelectObject(dc, fontOf(list));
  const int height = lineHeightIn(dc);
  SelectObject(dc, before);
  ReleaseDC(list, dc);
  return height;
}

// A colour the list was given, or the system's where it has none of its own.
COLORREF listColour(HWND list, UINT message, int systemColour) {
  const auto colour = static_cast<COLORREF>(SendMessageW(list, message, 0, 0));
  return colour == CLR_NONE || colour == CLR_DEFAULT ? GetSysColor(systemColour) : colour;
}

struct CellColours {
  COLORREF text;
  COLORREF back;
};

// As the list paints a row: highlighted while selected and the list has the focus (it does not
// show its selection without it).
CellColours cellColours(HWND list, int row) {
  const auto state = SendMessageW(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_SELECTED);
  if ((state & LVIS_SELECTED) && GetFocus() == list)
    return {GetSysColor(COLOR_HIGHLIGHTTEXT), GetSysColor(COLOR_HIGHLIGHT)};
  return {listColour(list, LVM_GETTEXTCOLOR, COLOR_WINDOWTEXT),
          listColour(list, LVM_GETTEXTBKCOLOR, COLOR_WINDOW)};
}

bool hasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

// One line of a cell, its breaks as LF: its pieces in the text colour, and between them the mark
// in grey (in the highlight's own text colour on a selected row, where grey would
// not be read).
void drawMarkedLine(HDC dc, RECT line, std::wstring_view text, const CellColours& colours) {
  const bool selected = colours.back == GetSysColor(COLOR_HIGHLIGHT);
  const COLORREF markColour = selected ? colours.text : GetSysColor(COLOR_GRAYTEXT);
  constexpr UINT kFormat = DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS | DT_VCENTER;
  const auto drawPiece = [&](std::wstring_view piece, COLORREF colour) {
    if (piece.empty() || line.left >= line.right) return;
    SetTextColor(dc, colour);
    DrawTextW(dc, piece.data(), static_cast<int>(piece.size()), &line, kFormat);
    SIZE extent{};
    GetTextExtentPoint32W(dc, piece.data(), static_cast<int>(piece.size()), &extent);
    line.left += extent.cx;
  };
  for (;;) {
    const std::size_t end = text.find(L'\n');
    drawPiece(text.substr(0, end), colours.text);
    if (end == std::wstring_view::npos) break;
    drawPiece(std::wstring_view(&kLineBreakMark, 1), markColour);
    text.remove_prefix(end + 1);
  }
}

RECT cellRect(HWND list, int row, int column) {
  RECT cell{};
  cell.top = column;
  // The bounds of column 0 are the whole row's; its label is the cell.
  cell.left = column == 0 ? LVIR_LABEL : LVIR_BOUNDS;
  SendMessageW(list, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
  return cell;
}

}  // namespace

void ReportList::setLinesPerRow(int lines) {
  lines = std::max(1, lines);
  if (lines == linesPerRow_) return;
  linesPerRow_ = lines;
  applyRowHeight();
}

void ReportList::onFontChanged() {
  if (linesPerRow_ > 1) applyRowHeight();
}

// The rows take the height of the small images: an image list one pixel wide and as tall as the
// lines in the list's current font, with a quarter line of room so that they do not touch the
// grid. One-line rows have none, as the list starts.
void ReportList::applyRowHeight() {
  if (!handle()) return;
  OwnedImageList images;
  if (linesPerRow_ > 1) {
    const int line = lineHeightOf(handle());
    images = OwnedImageList(ImageList_Create(1, linesPerRow_ * line + line / 4, ILC_COLOR32, 0, 1));
  }
  SendMessageW(handle(), LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images.get()));
  rowHeightImages_ = std::move(images);
  InvalidateRect(handle(), nullptr, TRUE);
}

// A cell of one line without breaks is the list's own drawing; one of several lines, or with a
// break to mark, is drawn here.
LRESULT ReportList::onCustomDraw(const NMLVCUSTOMDRAW& draw) const {
  if (!linesSource_) return CDRF_DODEFAULT;
  switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
      return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
      return CDRF_NOTIFYSUBITEMDRAW;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
      const auto row = static_cast<int>(draw.nmcd.dwItemSpec);
      const std::vector<std::string> lines = linesSource_(row, draw.iSubItem, linesPerRow_);
      if (lines.size() == 1 && !hasLineBreak(lines.front())) return CDRF_DODEFAULT;
      if (lines.empty()) return CDRF_DODEFAULT;
      drawCellLines(draw.nmcd.hdc, row, draw.iSubItem, lines);
      return CDRF_SKIPDEFAULT;
    }
    default:
      return CDRF_DODEFAULT;
  }
}

// In the list's font and colours, the block of lines centred in the cell as the list centres one.
void ReportList::drawCellLines(HDC dc, int row, int column,
                               const std::vector<std::string>& lines) const {
  const RECT cell = cellRect(handle(), row, column);
  const CellColours colours = cellColours(handle(), row);
  const int saved = SaveDC(dc);
  SelectObject(dc, fontOf(handle()));
  SetBkColor(dc, colours.back);
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &cell, nullptr, 0, nullptr);
  SetBkMode(dc, TRANSPARENT);
  const int lineHeight = lineHeightIn(dc);
  const int fit = std::max(1, static_cast<int>(cell.bottom - cell.top) / lineHeight);
  const int shown = std::min(fit, static_cast<int>(lines.size()));
  const int inset = scaled(kCellTextInset, windowDpi(handle()));
  RECT line{cell.left + inset, cell.top + (cell.bottom - cell.top - shown * lineHeight) / 2,
            cell.right - inset, 0};
  for (int index = 0; index < shown; ++index) {
    std::wstring text = toUtf16(withLfBreaks(lines[static_cast<size_t>(index)]));
    if (index + 1 == shown && shown < static_cast<int>(lines.size())) text += kMoreLines;
    line.bottom = line.top + lineHeight;
    drawMarkedLine(dc, line, text, colours);
    line.top = line.bottom;
  }
  RestoreDC(dc, saved);
}

// A list without rows draws no focus of its own: with the keyboard on it, a dotted frame where its
// first row would be shows where the keys go.
void ReportList::drawEmptyFocus(HDC dc) const {
  if (rowCount() > 0 || GetFocus() != handle()) return;
  RECT client{}, header{};
  GetClientRect(handle(), &client);
  const auto bar = reinterpret_cast<HWND>(SendMessageW(handle(), LVM_GETHEADER, 0, 0));
  if (bar && IsWindowVisible(bar)) {
    GetWindowRect(bar, &header);
    MapWindowPoints(nullptr, handle(), reinterpret_cast<POINT*>(&header), 2);
  }
  const int rowHeight = lineHeightOf(handle()) + 4;
  const RECT row{client.left, header.bottom, client.right, header.bottom + rowHeight};
  // Drawn, not inverted: a part of the list painted again gets the same frame.
  const HPEN pen = CreatePen(PS_DOT, 1, GetSysColor(COLOR_WINDOWTEXT));
  const HGDIOBJ oldPen = SelectObject(dc, pen);
  const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, row.left, row.top, row.right, row.bottom);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

}  // namespace talvoren::gui
