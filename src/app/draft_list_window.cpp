#include "app/draft_list_window.h"
#include "app/control_names.h"
#include "app/draft_list_handlers.h"

#include <memory>

#include "app/main_window.h"
#include "app/window_switching.h"

namespace talvoren::app {

using gui::ColumnSpec;
using gui::ControlKind;
using gui::Event;
using gui::EventArgs;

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
                        // The last change stands to the right of the names, reached by scrolling.
                        .columns = {ColumnSpec{"                 草稿列表", 200},
                                    ColumnSpec{"路径", 0}, ColumnSpec{"修改时间", 110}}}}};
}

bool loadDraftListWindow() {
  auto owned = std::make_unique<gui::Form>(draftListWindowSpec());
  gui::Form& form = *owned;
  form.on("", Event::Created, [](const EventArgs&) { onDraftListWindowCreated(); });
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
  form.onRescaled(placeDraftListWindow);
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
