#include "gui/form.h"

#include <commctrl.h>

#include <algorithm>
#include <cassert>
#include <vector>

#include "gui/failure_barrier.h"
#include "gui/link_look.h"
#include "gui/run_time.h"
#include "platform/utf16.h"

namespace talvoren::gui {
namespace {

// Posted to a window whose destruction was requested; the loop carries it out.
constexpr UINT kDestroyLater = WM_APP + 0x100;

struct KeptLookRelease {
  HWND companion;
  HWND activated;
};

}  // namespace

// One top-level window of this thread: if it is a form keeping its active look for the
// companion, and not the window being activated, it turns inactive.
BOOL CALLBACK Form::releaseKeptLook(HWND top, LPARAM data) {
  const auto& release = *reinterpret_cast<const KeptLookRelease*>(data);
  if (GetWindowLongPtrW(top, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(&Form::windowProc)) {
    return TRUE;
  }
  const auto* form = reinterpret_cast<const Form*>(GetWindowLongPtrW(top, GWLP_USERDATA));
  if (form && top == form->window_ && form->companion_ == release.companion &&
      top != release.activated) {
    SendMessageW(top, WM_NCACTIVATE, FALSE, 0);
  }
  return TRUE;
}

// This window loses the activation: a window that kept its active look for it turns inactive
// now, unless it is the one being activated.
void Form::releaseKeptLooks(HWND activated) const {
  KeptLookRelease release{window_, activated};
  EnumThreadWindows(GetCurrentThreadId(), releaseKeptLook, reinterpret_cast<LPARAM>(&release));
}

Form::Form(WindowSpec spec) : spec_(std::move(spec)) {
  entries_.reserve(spec_.controls.size());
  for (const ControlSpec& control : spec_.controls) {
    entries_.push_back({control, makeControl(control, entries_.size() + 1)});
  }
}

Form::~Form() {
  if (window_) DestroyWindow(window_);
}

void Form::destroy() {
  if (window_) PostMessageW(window_, kDestroyLater, 0, 0);
}

bool Form::on(std::string_view control, Event event, Handler handler) {
  const Entry* entry = control.empty() ? nullptr : findEntry(control);
  const bool raised = control.empty() ? windowRaisesEvent(event)
                                      : entry && controlRaisesEvent(entry->spec.kind, event);
  assert(raised && "bound to an event this control never raises");
  if (!raised) return false;
  if (control.empty()) {
    windowHandlers_[event] = std::move(handler);
  } else {
    this->control(control).bind(event, std::move(handler));
  }
  return true;
}

std::vector<std::pair<std::string, Event>> Form::boundEvents() const {
  std::vector<std::pair<std::string, Event>> bound;
  for (const auto& [event, handler] : windowHandlers_) bound.emplace_back("", event);
  for (const Entry& entry : entries_) {
    for (int event = 0; event <= static_cast<int>(Event::TimerElapsed); ++event) {
      if (entry.control->handles(static_cast<Event>(event))) {
        bound.emplace_back(entry.spec.name, static_cast<Event>(event));
      }
    }
  }
  return bound;
}

void Form::onShortcut(WORD virtualKey, BYTE modifiers, Handler handler) {
  const auto command = static_cast<WORD>(shortcuts_.size() + 1);
  shortcuts_.push_back(
      {ACCEL{static_cast<BYTE>(modifiers | FVIRTKEY), virtualKey, command}, std::move(handler)});
}

void Form::installShortcuts() {
  if (shortcuts_.empty()) return;
  std::vector<ACCEL> table;
  for (const auto& [key, handler] : shortcuts_) table.push_back(key);
  shortcutTable_ =
      OwnedAccelerators(CreateAcceleratorTableW(table.data(), static_cast<int>(table.size())));
  if (shortcutTable_) SetPropW(window_, kShortcutsProperty, shortcutTable_.get());
}

// Also raised from outside the window procedure (the created event, from load): a handler that
// fails is reported as one that failed inside it, and the program goes on.
void Form::raiseWindowEvent(Event event) {
  const auto found = windowHandlers_.find(event);
  if (found == windowHandlers_.end() || !found->second) return;
  try {
    found->second({});
  } catch (...) {
    reportFailure(std::current_exception());
  }
}

Form::Entry* Form::findEntry(std::string_view name) {
  for (Entry& entry : entries_) {
    if (entry.spec.name == name) return &entry;
  }
  return nullptr;
}

const Form::Entry* Form::findEntry(std::string_view name) const {
  return const_cast<Form*>(this)->findEntry(name);
}

Form::Entry* Form::entryOf(HWND control) {
  const auto found = byHandle_.find(control);
  return found == byHandle_.end() ? nullptr : found->second;
}

template <typename T>
T& Form::typed(std::string_view name, ControlKind kind) {
  Entry* entry = findEntry(name);
  if (!entry || !entry->control || entry->spec.kind != kind) fatalError();
  return static_cast<T&>(*entry->control);
}

Control& Form::control(std::string_view name) {
  Entry* entry = findEntry(name);
  if (!entry || !entry->control) fatalError();
  return *entry->control;
}

Edit& Form::edit(std::string_view name) {
  return typed<Edit>(name, ControlKind::Edit);
}
Button& Form::button(std::string_view name) {
  return typed<Button>(name, ControlKind::Button);
}
ComboBox& Form::comboBox(std::string_view name) {
  return typed<ComboBox>(name, ControlKind::ComboBox);
}
ReportList& Form::reportList(std::string_view name) {
  return typed<ReportList>(name, ControlKind::ReportList);
}
StatusBar& Form::statusBar(std::string_view name) {
  return typed<StatusBar>(name, ControlKind::StatusBar);
}
TabControl& Form::tabControl(std::string_view name) {
  return typed<TabControl>(name, ControlKind::TabControl);
}
Timer& Form::timer(std::string_view name) {
  return typed<Timer>(name, ControlKind::Timer);
}

// The one window procedure of our own windows (the form's window and its tab pages): it finds the
// owning Form and hands the message over.
LRESULT CALLBACK Form::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    auto* form = static_cast<Form*>(create->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    if (form && !form->window_) form->window_ = window;
  }
  auto* form = reinterpret_cast<Form*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!form) return DefWindowProcW(window, message, wParam, lParam);
  try {
    return form->handleMessage(window, message, wParam, lParam);
  } catch (...) {
    reportFailure(std::current_exception());
    return 0;
  }
}

LRESULT Form::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // From the shortcut table: the command id is the shortcut's place in it, from 1.
      if (lParam == 0 && HIWORD(wParam) == 1) {
        const size_t index = LOWORD(wParam);
        if (index >= 1 && index <= shortcuts_.size() && shortcuts_[index - 1].second) {
          shortcuts_[index - 1].second({});
        }
        return 0;
      }
      if (Entry* entry = entryOf(reinterpret_cast<HWND>(lParam))) {
        entry->control->onCommand(HIWORD(wParam));
        return 0;
      }
      break;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (Entry* entry = entryOf(header->hwndFrom)) return entry->control->onNotify(*header);
      break;
    }
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      const Entry* entry = entryOf(item.hwndItem);
      if (entry && entry->spec.kind == ControlKind::Link) {
        drawLink(item, entry->spec.textColour.value_or(GetSysColor(COLOR_HOTLIGHT)));
        return TRUE;
      }
      break;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
      return onControlColour(window, message, reinterpret_cast<HDC>(wParam),
                             reinterpret_cast<HWND>(lParam));
    case WM_SETCURSOR:
      return onSetCursor(window, wParam, lParam);
    default:
      break;
  }
  if (window != window_) return DefWindowProcW(window, message, wParam, lParam);

  switch (message) {
    case WM_TIMER:
      onTimer(wParam);
      return 0;
    case WM_WINDOWPOSCHANGED: {
      const auto* position = reinterpret_cast<const WINDOWPOS*>(lParam);
      if (created_ && !(position->flags & SWP_NOMOVE)) raiseWindowEvent(Event::PositionChanged);
      break;
    }
    case WM_NCACTIVATE:
      // lParam names the window taking the activation; while it is our companion we keep
      // drawing the title bar as active.
      if (!wParam) releaseKeptLooks(reinterpret_cast<HWND>(lParam));
      if (!wParam && companion_ && reinterpret_cast<HWND>(lParam) == companion_) {
        return DefWindowProcW(window, message, TRUE, lParam);
      }
      break;
    case WM_ACTIVATE:
      // A plain window gives the focus to itself when activated; a form gives it back to the
      // control that had it, as a dialog does (after a dialog it owned, or a switch of windows).
      if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam) && focusLastControl()) return 0;
      break;
    case WM_SIZE:
      if (wParam != SIZE_MINIMIZED && created_) {
        // Only a window the user sizes: another is sized by its program, which places its
        // controls itself.
        if (spec_.style & WS_THICKFRAME) followClientSize({LOWORD(lParam), HIWORD(lParam)});
        resizeStatusBars();
        raiseWindowEvent(Event::Resized);
      }
      break;
    case WM_GETMINMAXINFO:
      onGetMinMaxInfo(*reinterpret_cast<MINMAXINFO*>(lParam));
      return 0;
    case WM_DPICHANGED:
      // The new scale in the low word; the rectangle the system suggests at it.
      onDpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case kTabKeyMessage:
      return focusNextInTableOrder(wParam != 0);
    case WM_NEXTDLGCTL:
      // What the dialog manager asks of a dialog when an access key names a label or a group box:
      // the focus to that control, then on to the next one, in the table's order.
      if (LOWORD(lParam)) {
        SetFocus(reinterpret_cast<HWND>(wParam));
      } else {
        focusNextInTableOrder(wParam != 0);
      }
      return 0;
    case WM_CLOSE:
      if (mayClose_ && !mayClose_()) return 0;
      break;
    case WM_QUERYENDSESSION:
      // Logging off or shutting down ends the program without a close: it is asked here instead,
      // and an answer that keeps the program keeps the session from ending.
      return !mayClose_ || mayClose_() ? TRUE : FALSE;
    case kDestroyLater:
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      raiseWindowEvent(Event::Destroying);
      return 0;
    case WM_NCDESTROY:
      onNonClientDestroy();
      return DefWindowProcW(window, message, wParam, lParam);
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT Form::onControlColour(HWND window, UINT message, HDC dc, HWND child) {
  const Entry* entry = entryOf(child);
  if (entry && entry->spec.textColour) SetTextColor(dc, *entry->spec.textColour);
  if (entry && entry->spec.transparent) {
    SetBkMode(dc, TRANSPARENT);
    return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
  }
  if (entry && entry->spec.textColour) {
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
  }
  return DefWindowProcW(window, message, reinterpret_cast<WPARAM>(dc),
                        reinterpret_cast<LPARAM>(child));
}

LRESULT Form::onSetCursor(HWND window, WPARAM wParam, LPARAM lParam) {
  const Entry* entry = entryOf(reinterpret_cast<HWND>(wParam));
  if (entry && entry->spec.handCursor && LOWORD(lParam) == HTCLIENT) {
    SetCursor(LoadCursorW(nullptr, IDC_HAND));
    return TRUE;
  }
  return DefWindowProcW(window, WM_SETCURSOR, wParam, lParam);
}

// The control that last had the focus, or where it has gone (hidden with its tab page, disabled)
// the first control Tab reaches.
bool Form::focusLastControl() {
  auto last = static_cast<HWND>(GetPropW(window_, kLastFocusProperty));
  if (!last || !IsChild(window_, last) || !IsWindowVisible(last) || !IsWindowEnabled(last)) {
    last = GetNextDlgTabItem(window_, nullptr, FALSE);
  }
  if (!last) return false;
  SetFocus(last);
  return true;
}

// Tab goes through the controls in the order of the table (a tab strip, the controls of its page,
// then what follows it), not in the order of the windows' stacking, where a tab's page must stand
// above the tab strip for it to be seen. Hidden and disabled controls, and those Tab does not
// stop at (labels, group boxes), are passed.
bool Form::focusNextInTableOrder(bool backwards) {
  HWND from = GetFocus();
  // The focus may be inside a control (a drop-down list's edit field).
  while (from && GetParent(from) && !byHandle_.contains(from)) from = GetParent(from);
  const auto found = byHandle_.find(from);
  if (found == byHandle_.end()) return false;
  const auto count = static_cast<ptrdiff_t>(entries_.size());
  const ptrdiff_t at = found->second - entries_.data();
  for (ptrdiff_t step = 1; step < count; ++step) {
    const Entry& entry = entries_[static_cast<size_t>(
        ((backwards ? at - step : at + step) % count + count) % count)];
    const HWND next = entry.control->handle();
    if (!next || !(GetWindowLongPtrW(next, GWL_STYLE) & WS_TABSTOP) || !IsWindowVisible(next) ||
        !IsWindowEnabled(next))
      continue;
    SetFocus(next);
    // As the dialog manager does: a box reached by Tab has its text selected.
    if (SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
      SendMessageW(next, EM_SETSEL, 0, -1);
    return true;
  }
  return false;
}

void Form::onTimer(UINT_PTR id) {
  for (Entry& entry : entries_) {
    if (entry.spec.kind != ControlKind::Timer) continue;
    auto& timer = static_cast<Timer&>(*entry.control);
    if (timer.id() == id) timer.raise(Event::TimerElapsed);
  }
}

// The window and all its children are gone: release what they used and let the run time know.
void Form::onNonClientDestroy() {
  for (Entry& entry : entries_) {
    if (!entry.control) continue;
    entry.control->detach();
    if (entry.spec.kind == ControlKind::Timer)
      static_cast<Timer&>(*entry.control).setOwner(nullptr);
  }
  byHandle_.clear();
  fonts_.clear();
  RemovePropW(window_, kShortcutsProperty);
  RemovePropW(window_, kLastFocusProperty);
  shortcutTable_.reset();
  window_ = nullptr;
  created_ = false;
  // A window whose creation failed half-way was never counted as loaded.
  if (counted_) {
    counted_ = false;
    noteWindowGone();
  }
}

}  // namespace talvoren::gui
