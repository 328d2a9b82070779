// Finding and replacing words in the subtitle table's texts, through the system's Find and Replace
// dialogs (Ctrl+F, Ctrl+H) and F3 / Shift+F3 for the next and the previous match.
#include "app/table_find.h"

#include <windows.h>

#include "app/cell_editing_handlers.h"
#include "app/control_names.h"
#include "app/edits_questions.h"
#include "app/main_window.h"
#include "app/shared_state.h"
#include "app/subtitle_rows.h"
#include "desktop/text_search.h"
#include "gui/find_dialog.h"

namespace talvoren::app {
namespace {

gui::ReportList& subtitleTable() {
  return mainWindow().reportList(kSubtitleTable);
}

SearchOptions optionsOf(const gui::FindRequest& request) {
  return {.matchCase = request.matchCase, .wholeWord = request.wholeWord};
}

std::string textOfRow(int row) {
  return rowCell(row, 1);
}

// After the match last found while its row is still the focused one; from the focused row's start
// otherwise (the first row's without one).
TablePlace searchStart(bool forward) {
  const FoundWord& last = sharedState().foundWord;
  const int focused = subtitleTable().focusedRow();
  if (focused >= 0 && focused == last.row) {
    return {focused, forward ? last.match.offset + last.match.length : last.match.offset};
  }
  return {focused < 0 ? 0 : focused, 0};
}

void findWord(const gui::FindRequest& request) {
  writeOpenEdit();
  SharedState& state = sharedState();
  const auto found = findInRows(shownRowCount(), textOfRow, request.word, optionsOf(request),
                                searchStart(request.down), request.down);
  showStatusText(foundStatusText(state.currentDraftName, state.unsaved.any(), request.word, found,
                                 request.down));
  if (!found) {
    state.foundWord = {};
    MessageBeep(MB_OK);
    return;
  }
  state.foundWord = {found->row, found->match};
  goToRow(found->row);
}

// The match last found, where it is still there, takes the replacement; the search goes on after it.
void replaceWord(const gui::FindRequest& request) {
  writeOpenEdit();
  FoundWord& last = sharedState().foundWord;
  const int row = subtitleTable().focusedRow();
  if (row >= 0 && row == last.row) {
    std::string text = rowCell(row, 1);
    const auto match = nextMatchIn(text, request.word, optionsOf(request), last.match.offset);
    if (match && *match == last.match) {
      text.replace(match->offset, match->length, request.replacement);
      writeCell(row, 1, text);
      last.match.length = request.replacement.size();
    }
  }
  findWord(request);
}

void replaceEveryMatch(const gui::FindRequest& request) {
  writeOpenEdit();
  SharedState& state = sharedState();
  state.foundWord = {};
  const std::size_t replaced =
      replaceEverywhere(request.word, request.replacement, optionsOf(request));
  if (replaced == 0) {
    showStatusText(
        foundStatusText(state.currentDraftName, state.unsaved.any(), request.word, {}, true));
    MessageBeep(MB_OK);
    return;
  }
  showStatusText(replacedStatusText(state.currentDraftName, replaced));
}

void onFindRequest(const gui::FindRequest& request) {
  switch (request.action) {
    case gui::FindRequest::Action::findNext:
      findWord(request);
      break;
    case gui::FindRequest::Action::replace:
      replaceWord(request);
      break;
    case gui::FindRequest::Action::replaceAll:
      replaceEveryMatch(request);
      break;
  }
}

gui::FindDialogs& findDialogs() {
  std::unique_ptr<gui::FindDialogs>& dialogs = sharedState().findDialogs;
  if (!dialogs) dialogs = std::make_unique<gui::FindDialogs>(mainWindow().handle(), onFindRequest);
  return *dialogs;
}

}  // namespace

void showFindDialog() {
  findDialogs().showFind();
}

void showReplaceDialog() {
  findDialogs().showReplace();
}

// Without a word asked for yet, the Find dialog asks for one.
void findAgain(bool forward) {
  gui::FindRequest request = findDialogs().lastRequest();
  if (request.word.empty()) {
    showFindDialog();
    return;
  }
  request.action = gui::FindRequest::Action::findNext;
  request.down = forward;
  findWord(request);
}

}  // namespace talvoren::app
