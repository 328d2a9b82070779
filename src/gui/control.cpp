/*
 * Implements the base control and its edit and button kinds: each reads and writes its window
 * through Win32 calls and does nothing without one. onOwnMessage turns the key, context-menu and
 * mouse messages seen by the subclass into bound events. Multi-line edit boxes exchange text with
 * LF breaks while the window holds CRLF. A tooltip window is created on the first setToolTip,
 * owned by the root window, and its text is later updated or read back through the same tool
 * entry.
 */
#include "gui/controls.h"

#include <commctrl.h>

#include <cwchar>

#include "gui/window_text.h"
#include "platform/line_breaks.h"
#include "platform/utf16.h"

namespace talvoren::gui {
namespace {

// Modifier bits as events carry them: 1 Shift, 2 Ctrl, 4 Alt; GetKeyState is negative while the
// key is down.
int shiftState() {
  int shift = 0;
  if (GetKeyState(VK_SHIFT) < 0) shift |= 1;
  if (GetKeyState(VK_CONTROL) < 0) shift |= 2;
  if (GetKeyState(VK_MENU) < 0) shift |= 4;
  return shift;
}

// Button bits for MouseDown: 1 left, 2 right, 4 middle; 0 for any other message, which
// onOwnMessage then ignores.
int mouseButton(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN:
      return 1;
    case WM_RBUTTONDOWN:
      return 2;
    case WM_MBUTTONDOWN:
      return 4;
    default:
      return 0;
  }
}

}  // namespace

std::string Control::text() const {
  if (!handle_) return {};
  // Only a multi-line edit converts, so other controls return their breaks as the window holds
  // them.
  return holdsLines() ? withLfBreaks(windowText(handle_)) : windowText(handle_);
}

void Control::setText(std::string_view text) {
  if (!handle_) return;
  if (holdsLines()) {
    setWindowText(handle_, withCrLfBreaks(text));
  } else {
    setWindowText(handle_, text);
  }
}

bool Control::holdsLines() const {
  return kind_ == ControlKind::Edit && handle_ &&
         (GetWindowLongPtrW(handle_, GWL_STYLE) & ES_MULTILINE) != 0;
}

bool Control::enabled() const {
  return handle_ && IsWindowEnabled(handle_);
}

void Control::setEnabled(bool enabled) {
  if (handle_) EnableWindow(handle_, enabled);
}

bool Control::visible() const {
  return handle_ && IsWindowVisible(handle_);
}

void Control::setVisible(bool visible) {
  if (handle_) ShowWindow(handle_, visible ? SW_SHOW : SW_HIDE);
}

void Control::focus() {
  if (handle_) SetFocus(handle_);
}

// An unbound event does nothing, and neither does an empty handler bound to it.
void Control::raise(Event event, const EventArgs& args) const {
  const auto found = handlers_.find(event);
  if (found != handlers_.end() && found->second) found->second(args);
}

void Control::onCommand(WORD) {}

LRESULT Control::onNotify(NMHDR&) {
  return 0;
}

void Control::onOwnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // With Alt held a key arrives as WM_SYSKEYDOWN; it is the same key all the same.
  if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) {
    raise(Event::KeyDown, {.keyCode = static_cast<int>(wParam), .shift = shiftState()});
    // Once per press: bit 30 marks the repeats of a key held down.
    const bool repeated = lParam & (1 << 30);
    // Only a plain WM_KEYDOWN of Enter counts, not Alt+Enter; it acts as a click through the
    // control's own onCommand.
    if (message == WM_KEYDOWN && wParam == VK_RETURN && actsOnEnter() && !repeated) {
      onCommand(BN_CLICKED);
    }
  } else if (message == WM_CONTEXTMENU) {
    // Screen coordinates; both -1 when it came from the keyboard.
    raise(Event::ContextMenu,
          {.x = static_cast<short>(LOWORD(lParam)), .y = static_cast<short>(HIWORD(lParam))});
  } else if (const int button = mouseButton(message)) {
    raise(Event::MouseDown, {.button = button,
                             .shift = shiftState(),
                             .x = static_cast<short>(LOWORD(lParam)),
                             .y = static_cast<short>(HIWORD(lParam))});
  }
}

void Control::setToolTip(std::string_view text) {
  if (!handle_) return;
  const HWND root = GetAncestor(handle_, GA_ROOT);
  if (!toolTip_) {
    // Owned by the top-level window, which destroys it with itself.
    toolTip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                               WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, root, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    if (!toolTip_) return;
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    // TTF_IDISHWND makes uId the control's window; TTF_SUBCLASS lets the tip see mouse moves over
    // it without them being relayed.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = root;
    tool.uId = reinterpret_cast<UINT_PTR>(handle_);
    // The tool starts with an empty text; the update below sets the real one on every call.
    tool.lpszText = const_cast<wchar_t*>(L"");
    SendMessageW(toolTip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    // Long paths wrap instead of running off the screen.
    SendMessageW(toolTip_, TTM_SETMAXTIPWIDTH, 0, GetSystemMetrics(SM_CXSCREEN) / 2);
  }
  std::wstring wide = toUtf16(text);
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = root;
  tool.uId = reinterpret_cast<UINT_PTR>(handle_);
  tool.lpszText = wide.data();
  SendMessageW(toolTip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

std::string Control::toolTip() const {
  if (!toolTip_) return {};
  // Reads at most 4096 UTF-16 units; the text is then cut at its first null.
  std::wstring text(4096, L'\0');
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = GetAncestor(handle_, GA_ROOT);
  tool.uId = reinterpret_cast<UINT_PTR>(handle_);
  tool.lpszText = text.data();
  SendMessageW(toolTip_, TTM_GETTEXTW, text.size(), reinterpret_cast<LPARAM>(&tool));
  text.resize(wcslen(text.c_str()));
  return toUtf8(text);
}

void Edit::onCommand(WORD code) {
  if (code == EN_CHANGE) raise(Event::TextChanged);
  if (code == EN_KILLFOCUS) raise(Event::FocusLost);
}

bool Edit::keepsKeyFromBox(UINT message, WPARAM key) const {
  if (!holdsLines() || !handles(Event::KeyDown)) return false;
  if (message != WM_KEYDOWN && message != WM_CHAR) return false;
  // Masking with 3 tests Shift and Ctrl only; WM_CHAR's codes for Enter and Esc equal their
  // virtual keys (13 and 27), so both messages are caught.
  const bool plainEnter = key == VK_RETURN && (shiftState() & 3) == 0;
  return plainEnter || key == VK_ESCAPE;
}

bool Edit::readOnly() const {
  return handle() && (GetWindowLongPtrW(handle(), GWL_STYLE) & ES_READONLY) != 0;
}

void Edit::moveCaretToEnd() {
  if (!handle()) return;
  // EM_SETSEL counts UTF-16 units, as the window text's length does.
  const int end = GetWindowTextLengthW(handle());
  SendMessageW(handle(), EM_SETSEL, static_cast<WPARAM>(end), static_cast<LPARAM>(end));
  SendMessageW(handle(), EM_SCROLLCARET, 0, 0);
}

void Button::onCommand(WORD code) {
  if (code == BN_CLICKED) raise(Event::Clicked);
}

}  // namespace talvoren::gui
