/*
 * Runs a callback on the creating thread whenever a private message reaches a hidden message-only
 * window. The constructor registers the window class, creates the window and stores the Mailbox
 * pointer in its user data. post() queues the message, and the static procedure reads that pointer
 * back to call onMail_.
 */
#include "gui/mailbox.h"

#include "gui/failure_barrier.h"

namespace talvoren::gui {
namespace {

constexpr wchar_t kMailboxClass[] = L"TalvorenMailbox";
constexpr UINT kMail = WM_APP + 0x200;

void registerMailboxClass(WNDPROC procedure) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  // An existing class is kept, so every later Mailbox shares the procedure registered by the
  // first.
  if (GetClassInfoExW(GetModuleHandleW(nullptr), kMailboxClass, &windowClass)) return;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = kMailboxClass;
  RegisterClassExW(&windowClass);
}

}  // namespace

Mailbox::Mailbox(std::function<void()> onMail) : onMail_(std::move(onMail)) {
  registerMailboxClass(procedure);
  window_ = CreateWindowExW(0, kMailboxClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
  if (window_) SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Mailbox::~Mailbox() {
  if (window_) DestroyWindow(window_);
}

bool Mailbox::post() const {
  return window_ && PostMessageW(window_, kMail, 0, 0);
}

LRESULT CALLBACK Mailbox::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kMail) return DefWindowProcW(window, message, wParam, lParam);
  const auto* mailbox = reinterpret_cast<const Mailbox*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  try {
    if (mailbox && mailbox->onMail_) mailbox->onMail_();
  } catch (...) {
    // The exception is passed to reportFailure instead of unwinding out of the window procedure
    // into the system's dispatch; the message still answers 0.
    reportFailure(std::current_exception());
  }
  return 0;
}

}  // namespace talvoren::gui
