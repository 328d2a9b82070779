#pragma once

#include <windows.h>

#include <string_view>

namespace talvoren::gui {

enum class QuestionAnswer { yes, no, cancel };

// The system's modal question box over `owner`, with its caption and the system's own 是 / 否 /
// 取消 buttons, 是 the default. Closing it answers 取消.
QuestionAnswer askYesNoCancel(HWND owner, std::string_view question);
// The same with 是 / 否, 否 the default: for a question whose 是 gives something up.
bool askYesNo(HWND owner, std::string_view question);

}  // namespace talvoren::gui
