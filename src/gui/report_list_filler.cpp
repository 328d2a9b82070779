/*
 * Batches row insertion into a list view. The constructor stops redrawing and presizes the count,
 * append adds two-cell rows, and the destructor redraws everything.
 */
#include "gui/report_list_filler.h"

#include <commctrl.h>

#include "gui/report_rows.h"

namespace talvoren::gui {

ReportListFiller::ReportListFiller(HWND list, size_t expectedRows) : list_(list), send_(list) {
  send_(WM_SETREDRAW, FALSE, 0);
  // LVSICF_NOINVALIDATEALL keeps the resize from repainting the whole list while redrawing is off
  // anyway.
  send_(LVM_SETITEMCOUNT, expectedRows, LVSICF_NOINVALIDATEALL);
}

ReportListFiller::~ReportListFiller() {
  send_(WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list_, nullptr, TRUE);
}

int ReportListFiller::append(std::string_view column0, std::string_view column1) {
  return appendTwoCellRow(send_, column0, column1);
}

}  // namespace talvoren::gui
