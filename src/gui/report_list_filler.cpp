#include "gui/report_list_filler.h"

#include <commctrl.h>

#include "gui/report_rows.h"

namespace talvoren::gui {

ReportListFiller::ReportListFiller(HWND list, size_t expectedRows)
    : list_(list), procedure_(reinterpret_cast<WNDPROC>(GetClassLongPtrW(list, GCLP_WNDPROC))) {
  send(WM_SETREDRAW, FALSE, 0);
  send(LVM_SETITEMCOUNT, expectedRows, LVSICF_NOINVALIDATEALL);
}

ReportListFiller::~ReportListFiller() {
  send(WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list_, nullptr, TRUE);
}

LRESULT ReportListFiller::send(UINT message, WPARAM wParam, LPARAM lParam) const {
  return procedure_ ? CallWindowProcW(procedure_, list_, message, wParam, lParam) : 0;
}

int ReportListFiller::append(std::string_view column0, std::string_view column1) {
  return appendTwoCellRow(
      [this](UINT message, WPARAM wParam, LPARAM lParam) { return send(message, wParam, lParam); },
      column0, column1);
}

}  // namespace talvoren::gui
