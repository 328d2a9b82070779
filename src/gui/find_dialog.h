#pragma once

#include <windows.h>

#include <commdlg.h>

#include <functional>
#include <string>

namespace talvoren::gui {

// What the user asked for in the system's Find or Replace dialog.
struct FindRequest {
  enum class Action { findNext, replace, replaceAll };
  Action action = Action::findNext;
  std::string word;
  std::string replacement;
  bool matchCase = false;
  bool wholeWord = false;
  bool down = true;  // the Find dialog's direction; Replace always searches down
};

// The system's own Find and Replace dialogs for a window, as Notepad shows them: modeless, one at
// a time, the words and choices of the last one kept for the next and for F3. Each button press
// reaches `onRequest`. The owner must outlive no dialog: its dialogs close with it.
class FindDialogs {
 public:
  using RequestHandler = std::function<void(const FindRequest&)>;
  FindDialogs(HWND owner, RequestHandler onRequest);
  ~FindDialogs();
  FindDialogs(const FindDialogs&) = delete;
  FindDialogs& operator=(const FindDialogs&) = delete;

  // Opened, or brought forward where one of the kind is open; another kind open is closed first.
  void showFind();
  void showReplace();
  // The dialog open, or none.
  HWND dialog() const { return dialog_; }
  // The last word and choices asked for (an empty word before the first).
  FindRequest lastRequest() const;

 private:
  static LRESULT CALLBACK ownerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR id, DWORD_PTR data);
  void show(bool replace);
  void onDialogMessage(const FINDREPLACEW& request);

  HWND owner_;
  RequestHandler onRequest_;
  HWND dialog_ = nullptr;
  bool replaceShown_ = false;
  // The dialog writes into these while it is open: they live as long as this object.
  FINDREPLACEW request_{};
  wchar_t word_[256] = {};
  wchar_t replacement_[256] = {};
};

}  // namespace talvoren::gui
