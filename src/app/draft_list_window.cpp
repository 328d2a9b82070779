#include "app/draft_list_window.h"
#include "app/control_names.h"
#include "app/draft_list_handlers.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/main_window.h"
#include "app/window_switching.h"
#include "desktop/display_scale.h"
#include "drafts/listed_draft.h"
#include "gui/work_area.h"

namespace talvoren::app {

using gui::ColumnSpec;
using gui::ControlKind;
using gui::Event;
using gui::EventArgs;

namespace {

constexpr int kLastChangeColumn = 2;
constexpr char kLastChangeTitle[] = "修改时间";

// The widest text the date column shows: every digit of a date as the widest digit of the font.
int widestLastChangeWidth(const gui::ReportList& list) {
  char widest = '0';
  for (char digit = '1'; digit <= '9'; ++digit) {
    if (list.textWidth(std::string(1, digit)) > list.textWidth(std::string(1, widest)))
      widest = digit;
  }
  std::string text = lastChangeText(1);
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }, widest);
  return list.textWidth(text);
}

// The date column as wide as its text, and the list and its window as wide as the name column
// and the date column beside a vertical scroll bar: nothing of either needs scrolling to. Its
// height is set where it is placed.
void fitDraftListWindow() {
  gui::Form* form = draftListWindow();
  if (!form || !form->isLoaded()) return;
  gui::ReportList& list = form->reportList(kDraftList);
  const int dpi = form->dpi();
  const int date = std::max(widestLastChangeWidth(list), list.textWidth(kLastChangeTitle)) +
                   scaled(gui::kCellMargins, dpi);
  list.setColumnWidth(kLastChangeColumn, date);
  const HWND listHandle = list.handle();
  RECT outer{}, inner{}, frame{}, client{};
  GetWindowRect(listHandle, &outer);
  GetClientRect(listHandle, &inner);
  GetWindowRect(form->handle(), &frame);
  GetClientRect(form->handle(), &client);
  int border = (outer.right - outer.left) - inner.right;
  if (GetWindowLongPtrW(listHandle, GWL_STYLE) & WS_VSCROLL) border -= gui::scrollBarWidthAt(dpi);
  const int width = list.columnWidth(0) + date + gui::scrollBarWidthAt(dpi) + border;
  POINT origin{outer.left, outer.top};
  ScreenToClient(form->handle(), &origin);
  SetWindowPos(listHandle, nullptr, 0, 0, width, outer.bottom - outer.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The same margin on the right as on the left.
  const int frameWidth = (frame.right - frame.left) - client.right;
  SetWindowPos(form->handle(), nullptr, 0, 0, frameWidth + 2 * origin.x + width,
               frame.bottom - frame.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

// The list keeps its margin below as the window's height changes.
void setDraftListWindowFrame(int left, int top, int height) {
  gui::Form* form = draftListWindow();
  if (!form || !form->isLoaded()) return;
  const HWND listHandle = form->reportList(kDraftList).handle();
  RECT outer{}, frame{};
  GetWindowRect(listHandle, &outer);
  GetWindowRect(form->handle(), &frame);
  const int grown = height - (frame.bottom - frame.top);
  if (grown != 0) {
    SetWindowPos(listHandle, nullptr, 0, 0, outer.right - outer.left,
                 std::max<int>(0, outer.bottom - outer.top + grown),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  SetWindowPos(form->handle(), nullptr, left, top, frame.right - frame.left, height,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

gui::WindowSpec draftListWindowSpec() {
  return {.className = L"TalvorenDraftListWindow",
          .caption = "",
          .outerWidth = 230,
          .outerHeight = 515,
          // A dialog frame without a caption: nothing to drag, no system menu, no close box.
          // Shown only once it stands beside the main window.
          .style = WS_POPUP | WS_DLGFRAME | WS_CLIPCHILDREN,
          // No taskbar button; always on top.
          .exStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST,
          .controls = {{.name = kDraftList,
                        .kind = ControlKind::ReportList,
                        .place = {8, 8, 205, 495},
                        .font = {"微软雅黑", 14},
                        .ownerData = true,
                        // The date column is sized to its text once the font is known.
                        .columns = {ColumnSpec{"                 草稿列表", 200},
                                    ColumnSpec{"路径", 0}, ColumnSpec{kLastChangeTitle, 110}},
                        // The draft the table shows stays marked while the list is inactive.
                        .selectionAlwaysShown = true}}};
}

bool loadDraftListWindow() {
  auto owned = std::make_unique<gui::Form>(draftListWindowSpec());
  gui::Form& form = *owned;
  form.on("", Event::Created, [](const EventArgs&) {
    fitDraftListWindow();
    makeRoomForDraftListWindow();
    onDraftListWindowCreated();
  });
  form.on(kDraftList, Event::DoubleClicked,
          [](const EventArgs& e) { onDraftListDoubleClicked(e.x, e.y, e.shift); });
  form.on(kDraftList, Event::ColumnClicked,
          [](const EventArgs& e) { onDraftListColumnClicked(e.column); });
  form.on(kDraftList, Event::ContextMenu,
          [](const EventArgs& e) { onDraftListContextMenu(e.x, e.y); });
  form.on(kDraftList, Event::KeyDown,
          [](const EventArgs& e) { onDraftListKeyDown(e.keyCode, e.shift); });
  form.onShortcut(VK_F6, 0, [](const EventArgs&) { switchToMainWindow(); });
  // At a new scale it stands beside the main window again, whichever of the two changed first.
  form.onRescaled([] {
    fitDraftListWindow();
    placeDraftListWindow();
  });
  // Adopted before the load: its created handler finds it as the draft list window.
  adoptDraftListWindow(std::move(owned));
  if (!form.load()) return false;
  // Alt+F4 would close it otherwise; this window offers no way to be closed.
  SetClassLongPtrW(form.handle(), GCL_STYLE,
                   GetClassLongPtrW(form.handle(), GCL_STYLE) | CS_NOCLOSE);
  mainWindow().keepActiveLookWhileActive(form.handle());
  ShowWindow(form.handle(), SW_SHOWNOACTIVATE);
  return true;
}

}  // namespace talvoren::app
