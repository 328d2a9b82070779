/*
 * Paints an owner-drawn button as a link. It fills the item's rectangle with the button-face
 * colour, then reads the control's text and font. It draws the text on one line, left-aligned and
 * vertically centred, in `colour` (grey when disabled). It frames the text's measured extent while
 * the button is focused and cues are shown, then restores the previously selected font.
 */
#include "gui/link_look.h"

#include <string>

namespace talvoren::gui {

void drawLink(const DRAWITEMSTRUCT& item, COLORREF colour) {
  const HDC dc = item.hDC;
  FillRect(dc, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
  // One extra character gives GetWindowTextW room for its terminator; the resize then keeps only
  // the characters it copied.
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(item.hwndItem)) + 1, L'\0');
  text.resize(static_cast<size_t>(
      GetWindowTextW(item.hwndItem, text.data(), static_cast<int>(text.size()))));
  const auto font = reinterpret_cast<HFONT>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0));
  const HGDIOBJ previous = font ? SelectObject(dc, font) : nullptr;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, (item.itemState & ODS_DISABLED) ? GetSysColor(COLOR_GRAYTEXT) : colour);
  // Centred on its row, as the boxes beside it centre their texts.
  constexpr UINT kFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
  RECT box = item.rcItem;
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, kFormat);
  if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT)) {
    RECT ink = item.rcItem;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &ink, kFormat | DT_CALCRECT);
    // DT_CALCRECT only measures and leaves the box at the top; shifting it down by half the spare
    // height puts the frame where DT_VCENTER drew the text: a 24-pixel row with 16-pixel text
    // moves down 4.
    OffsetRect(&ink, 0, ((item.rcItem.bottom - item.rcItem.top) - (ink.bottom - ink.top)) / 2);
    IntersectRect(&ink, &ink, &item.rcItem);
    DrawFocusRect(dc, &ink);
  }
  if (previous) SelectObject(dc, previous);
}

}  // namespace talvoren::gui
