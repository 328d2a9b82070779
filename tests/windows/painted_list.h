#pragma once

#include <windows.h>

#include <commctrl.h>

#include <cstdlib>
#include <map>
#include <vector>

namespace talvoren::test {

// A list control as it paints itself: its client area drawn by the list (WM_PRINTCLIENT, with
// every custom-draw notice a paint sends) into a 32-bit bitmap of the test's own, read pixel by
// pixel. What the screen shows is not read: under Wine on Xvfb it depends on the window stacking.
class PaintedList {
 public:
  explicit PaintedList(HWND list) : list_(list) {
    RECT client{};
    GetClientRect(list, &client);
    width_ = client.right;
    height_ = client.bottom;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width_, -height_, 1, 32, BI_RGB};
    void* bits = nullptr;
    const HDC screen = GetDC(nullptr);
    const HDC dc = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ before = SelectObject(dc, bitmap);
    SendMessageW(list, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
    GdiFlush();
    const auto* pixels = static_cast<const DWORD*>(bits);
    pixels_.assign(pixels, pixels + static_cast<size_t>(width_) * static_cast<size_t>(height_));
    SelectObject(dc, before);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
  }

  // 0x00RRGGBB.
  DWORD at(int x, int y) const { return pixels_[static_cast<size_t>(y * width_ + x)]; }

  // A cell's pixels inside its grid lines.
  RECT cell(int row, int column) const {
    RECT rect{};
    rect.top = column;
    rect.left = column == 0 ? LVIR_LABEL : LVIR_BOUNDS;
    SendMessageW(list_, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&rect));
    return {rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
  }

  // The colour most of a cell's pixels have: what the text stands on.
  DWORD background(const RECT& cell) const {
    std::map<DWORD, int> counts;
    for (int y = cell.top; y < cell.bottom; ++y) {
      for (int x = cell.left; x < cell.right; ++x) ++counts[at(x, y)];
    }
    DWORD most = 0;
    int count = 0;
    for (const auto& [colour, seen] : counts) {
      if (seen > count) most = colour, count = seen;
    }
    return most;
  }

  // For each pixel row of the cell, whether a character's ink is on it.
  std::vector<bool> inkRows(const RECT& cell) const {
    const DWORD back = background(cell);
    std::vector<bool> rows;
    for (int y = cell.top; y < cell.bottom; ++y) {
      bool ink = false;
      for (int x = cell.left; x < cell.right && !ink; ++x) ink = distance(at(x, y), back) > kInk;
      rows.push_back(ink);
    }
    return rows;
  }

  // The first pixel column with ink, from the cell's left; -1 for a cell without any.
  int inkStart(const RECT& cell) const {
    const DWORD back = background(cell);
    for (int x = cell.left; x < cell.right; ++x) {
      for (int y = cell.top; y < cell.bottom; ++y) {
        if (distance(at(x, y), back) > kInk) return x - cell.left;
      }
    }
    return -1;
  }

  // From the first pixel row with ink to the last, 0 for a cell without any.
  int inkHeight(const RECT& cell) const {
    const std::vector<bool> rows = inkRows(cell);
    int first = -1, last = -1;
    for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
      if (!rows[static_cast<size_t>(y)]) continue;
      if (first < 0) first = y;
      last = y;
    }
    return first < 0 ? 0 : last - first + 1;
  }

  static DWORD rgbOf(COLORREF colour) {
    return (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
  }

 private:
  // Far from the background: grid lines and the smoothing around characters are nearer.
  static constexpr int kInk = 240;
  static int distance(DWORD a, DWORD b) {
    int sum = 0;
    for (int shift = 0; shift <= 16; shift += 8)
      sum +=
          std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
    return sum;
  }

  HWND list_;
  int width_ = 0;
  int height_ = 0;
  std::vector<DWORD> pixels_;
};

// The height of a line of text in the list's own font.
inline int lineHeightOf(HWND list) {
  const HDC dc = GetDC(list);
  const HGDIOBJ before =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0)));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, before);
  ReleaseDC(list, dc);
  return metrics.tmHeight;
}

inline int rowHeightOf(HWND list, int row) {
  RECT rect{};
  rect.left = LVIR_BOUNDS;
  SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
  return rect.bottom - rect.top;
}

}  // namespace talvoren::test
