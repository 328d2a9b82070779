#include "gui/find_dialog.h"

#include <commctrl.h>
#include <dlgs.h>

#include <utility>

#include "gui/failure_barrier.h"
#include "platform/utf16.h"

namespace talvoren::gui {
namespace {

UINT findMessage() {
  static const UINT message = RegisterWindowMessageW(FINDMSGSTRINGW);
  return message;
}

constexpr UINT_PTR kSubclassId = 0x46494E44;  // "FIND"

}  // namespace

FindDialogs::FindDialogs(HWND owner, RequestHandler onRequest)
    : owner_(owner), onRequest_(std::move(onRequest)) {
  request_.lStructSize = sizeof(request_);
  request_.hwndOwner = owner_;
  request_.lpstrFindWhat = word_;
  request_.wFindWhatLen = static_cast<WORD>(std::size(word_));
  request_.lpstrReplaceWith = replacement_;
  request_.wReplaceWithLen = static_cast<WORD>(std::size(replacement_));
  request_.Flags = FR_DOWN;
  SetWindowSubclass(owner_, ownerProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

FindDialogs::~FindDialogs() {
  if (dialog_) DestroyWindow(std::exchange(dialog_, nullptr));
  RemoveWindowSubclass(owner_, ownerProc, kSubclassId);
}

void FindDialogs::showFind() {
  show(false);
}

void FindDialogs::showReplace() {
  show(true);
}

void FindDialogs::show(bool replace) {
  // Gone without saying so: destroyed by something else than its own buttons.
  if (dialog_ && !IsWindow(dialog_)) dialog_ = nullptr;
  if (dialog_ && replaceShown_ == replace) {
    SetActiveWindow(dialog_);
    return;
  }
  // Forgotten first: the dialog may say that it ends while it is destroyed.
  if (dialog_) DestroyWindow(std::exchange(dialog_, nullptr));
  // The dialogs offer no choice this program does not make: whole words and case, and the
  // direction only in Find.
  request_.Flags &= FR_DOWN | FR_MATCHCASE | FR_WHOLEWORD;
  dialog_ = replace ? ReplaceTextW(&request_) : FindTextW(&request_);
  replaceShown_ = replace;
}

FindRequest FindDialogs::lastRequest() const {
  FindRequest asked;
  asked.word = toUtf8(word_);
  asked.replacement = toUtf8(replacement_);
  asked.matchCase = (request_.Flags & FR_MATCHCASE) != 0;
  asked.wholeWord = (request_.Flags & FR_WHOLEWORD) != 0;
  asked.down = (request_.Flags & FR_DOWN) != 0;
  return asked;
}

void FindDialogs::onDialogMessage(const FINDREPLACEW& request) {
  if (request.Flags & FR_DIALOGTERM) {
    dialog_ = nullptr;
    return;
  }
  // The words as the dialog's boxes hold them: Wine's dialogs hand them over through the ANSI
  // code page, which turns a character it cannot write (Arabic under a Chinese one) into "?".
  if (dialog_) {
    GetDlgItemTextW(dialog_, edt1, word_, static_cast<int>(std::size(word_)));
    if (replaceShown_) {
      GetDlgItemTextW(dialog_, edt2, replacement_, static_cast<int>(std::size(replacement_)));
    }
  }
  FindRequest asked = lastRequest();
  if (request.Flags & FR_REPLACEALL) {
    asked.action = FindRequest::Action::replaceAll;
  } else if (request.Flags & FR_REPLACE) {
    asked.action = FindRequest::Action::replace;
  }
  // Replace has no direction of its own: it goes down.
  if (replaceShown_) asked.down = true;
  onRequest_(asked);
}

LRESULT CALLBACK FindDialogs::ownerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR, DWORD_PTR data) {
  if (message == findMessage()) {
    auto* dialogs = reinterpret_cast<FindDialogs*>(data);
    try {
      dialogs->onDialogMessage(*reinterpret_cast<const FINDREPLACEW*>(lParam));
    } catch (...) {
      reportFailure(std::current_exception());
    }
    return 0;
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace talvoren::gui
