/*
 * Checks TableHistory, an undo list of TableSteps with a redo side and a saved point. undo and
 * redo return the step they moved over, or nothing at either end, and record drops whatever was
 * undone. markSaved fixes the current place, and atSavedPoint is true only when the history stands
 * there again.
 */
#include "desktop/table_history.h"

#include <gtest/gtest.h>

#include <string>

namespace talvoren {
namespace {

// A step that changes one row's text from before to after.
TableStep textStep(std::string before, std::string after) {
  TableStep step;
  step.rows.emplace_back();
  step.rows[0].before.text = std::move(before);
  step.rows[0].after.text = std::move(after);
  return step;
}

TEST(TableHistory, UndoAndRedoWalkTheStepsInTurn) {
  TableHistory history;
  EXPECT_FALSE(history.undo());
  history.record(textStep("a", "b"));
  history.record(textStep("b", "c"));
  ASSERT_TRUE(history.canUndo());
  EXPECT_EQ(history.undo()->rows[0].after.text, "c");
  EXPECT_EQ(history.undo()->rows[0].after.text, "b");
  EXPECT_FALSE(history.undo());
  EXPECT_EQ(history.redo()->rows[0].after.text, "b");
  history.record(textStep("b", "d"));
  EXPECT_FALSE(history.canRedo()) << "a new change drops what was undone";
  EXPECT_EQ(history.undo()->rows[0].after.text, "d");
  history.clear();
  EXPECT_FALSE(history.canUndo());
  EXPECT_FALSE(history.canRedo());
}

TEST(TableHistory, TheSavedPointIsKnownAgainOnlyWhileItCanBeReached) {
  TableHistory history;
  EXPECT_TRUE(history.atSavedPoint()) << "the rows as read";
  history.record(textStep("a", "b"));
  EXPECT_FALSE(history.atSavedPoint());
  history.undo();
  EXPECT_TRUE(history.atSavedPoint());
  history.redo();
  history.markSaved();
  history.record(textStep("b", "c"));
  EXPECT_FALSE(history.atSavedPoint());
  history.undo();
  EXPECT_TRUE(history.atSavedPoint());
  history.undo();
  EXPECT_FALSE(history.atSavedPoint());
  // Recording after undoing past the saved point replaces the saved branch, so no later undo or
  // redo returns to it.
  history.record(textStep("a", "e"));
  history.undo();
  EXPECT_FALSE(history.atSavedPoint()) << "the saved rows were undone and replaced";
  history.redo();
  EXPECT_FALSE(history.atSavedPoint());
}

}  // namespace
}  // namespace talvoren
