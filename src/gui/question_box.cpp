#include "gui/question_box.h"

#include "gui/window_text.h"
#include "platform/utf16.h"

namespace talvoren::gui {
namespace {

// Topmost, as the program's windows are: under them it could not be seen or answered.
int ask(HWND owner, std::string_view question, UINT buttons) {
  const std::wstring text = toUtf16(question);
  const std::wstring caption = toUtf16(owner ? windowText(owner) : std::string());
  return MessageBoxW(owner, text.c_str(), caption.c_str(),
                     buttons | MB_ICONQUESTION | MB_TOPMOST | MB_SETFOREGROUND);
}

}  // namespace

QuestionAnswer askYesNoCancel(HWND owner, std::string_view question) {
  switch (ask(owner, question, MB_YESNOCANCEL | MB_DEFBUTTON1)) {
    case IDYES:
      return QuestionAnswer::yes;
    case IDNO:
      return QuestionAnswer::no;
    default:
      return QuestionAnswer::cancel;
  }
}

bool askYesNo(HWND owner, std::string_view question) {
  return ask(owner, question, MB_YESNO | MB_DEFBUTTON2) == IDYES;
}

}  // namespace talvoren::gui
