#pragma once

#include <windows.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "window_probe.h"

namespace talvoren::test {

// What a question box of the program showed, and the button it was answered with.
struct AskedQuestion {
  std::string text;
  std::vector<std::string> buttons;  // the captions of 是, 否 and 取消, those it has
  HWND owner = nullptr;
};

// Answers the program's question boxes from inside their modal loop, as a user's click on a button
// does, while it lives: each with the next of `answers` (IDYES, IDNO, IDCANCEL), the last again
// once they run out. A thread timer finds each box: the box's own loop dispatches it.
class QuestionAnswers {
 public:
  // The answer that lets the program go on closing: 否 to the edits (drops them), 是 to a
  // question without 取消 (stops a batch).
  static constexpr int kLetItClose = 0;

  explicit QuestionAnswers(std::vector<int> answers) : answers_(std::move(answers)) {
    previous_ = std::exchange(current(), this);
    timer_ = SetTimer(nullptr, 0, 30, onTimer);
  }
  ~QuestionAnswers() {
    KillTimer(nullptr, timer_);
    current() = previous_;
  }
  QuestionAnswers(const QuestionAnswers&) = delete;
  QuestionAnswers& operator=(const QuestionAnswers&) = delete;

  const std::vector<AskedQuestion>& asked() const { return asked_; }

 private:
  static QuestionAnswers*& current() {
    static QuestionAnswers* answers = nullptr;
    return answers;
  }

  static constexpr wchar_t kAnswered[] = L"TalvorenTestAnswered";

  static BOOL CALLBACK findBox(HWND top, LPARAM data) {
    wchar_t className[32] = {};
    GetClassNameW(top, className, 32);
    if (std::wstring(className) != L"#32770" || !IsWindowVisible(top)) return TRUE;
    *reinterpret_cast<HWND*>(data) = top;
    return FALSE;
  }

  static bool hasButton(HWND box, int id) {
    const HWND button = GetDlgItem(box, id);
    return button && IsWindowVisible(button);
  }

  static void CALLBACK onTimer(HWND, UINT, UINT_PTR, DWORD) {
    QuestionAnswers* self = current();
    HWND box = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), findBox, reinterpret_cast<LPARAM>(&box));
    if (!self || !box || GetPropW(box, kAnswered)) return;
    SetPropW(box, kAnswered, box);
    AskedQuestion question;
    // The system's message box shows its text in the static control 0xFFFF.
    question.text = textOf(GetDlgItem(box, 0xFFFF));
    question.owner = GetWindow(box, GW_OWNER);
    for (const int id : {IDYES, IDNO, IDCANCEL}) {
      if (hasButton(box, id)) question.buttons.push_back(textOf(GetDlgItem(box, id)));
    }
    const size_t index = self->asked_.size();
    self->asked_.push_back(question);
    int answer = self->answers_.empty()
                     ? kLetItClose
                     : self->answers_[std::min(index, self->answers_.size() - 1)];
    if (answer == kLetItClose) answer = hasButton(box, IDCANCEL) ? IDNO : IDYES;
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box, answer)));
  }

  std::vector<int> answers_;
  std::vector<AskedQuestion> asked_;
  UINT_PTR timer_ = 0;
  QuestionAnswers* previous_ = nullptr;  // answers again once this one goes
};

}  // namespace talvoren::test
