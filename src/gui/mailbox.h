#pragma once

#include <windows.h>

#include <functional>

namespace talvoren::gui {

// A message-only window of the user-interface thread that worker threads post to: post() may be
// called from any thread, and each posted message runs `onMail` on the user-interface thread, from
// the message loop. Made and destroyed on the user-interface thread; messages still queued when it
// goes are dropped with its window.
class Mailbox {
 public:
  explicit Mailbox(std::function<void()> onMail);
  Mailbox(const Mailbox&) = delete;
  Mailbox& operator=(const Mailbox&) = delete;
  ~Mailbox();

  // False when the window is gone or could not be made.
  bool post() const;

 private:
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  std::function<void()> onMail_;
  HWND window_ = nullptr;
};

}  // namespace talvoren::gui
