/*
 * Checks textWithoutMarkup, which takes a subtitle's stored content and returns only its words
 * when the content is made wholly of style-tag runs, and returns anything else unchanged. One
 * table pairs stored forms with the words they hold, including runs that are joined together. A
 * second table lists content that must come back exactly as given. A third table bounds how deeply
 * tags may nest and how long a tag name may be before a run is no longer recognised.
 */
#include "drafts/subtitle_text.h"

#include <gtest/gtest.h>

namespace talvoren {
namespace {

// Whether a run's outer brackets are dropped depends on its tags, as the cases show: under a size
// tag "[x]" gives "x", while a font tag carrying only id or face keeps "[y]". Brackets and angle
// signs inside the words always stay, so "[[旁白] 你好]" gives "[旁白] 你好".
TEST(TextWithoutMarkup, WordsAreKeptExactly) {
  const struct {
    const char* name;
    const char* content;
    const char* words;
  } cases[] = {
      {"a heart in the words", R"(<font id="" path="x"><size=15>[I <3 you]</size></font>)",
       "I <3 you"},
      {"comparisons in the words", R"(<font id="" path="x"><size=15>[1 < 2 > 0]</size></font>)",
       "1 < 2 > 0"},
      {"brackets of the words in a bracketed form",
       R"(<font id="" path=""><color=(1,1,1,1)><size=15>[[旁白] 你好]</size></color></font>)",
       "[旁白] 你好"},
      {"brackets of the words in the bare form", R"(<font id="" face="">[旁白]</font>)", "[旁白]"},
      {"the bare form", R"(<font id="" face="">这个四十岁的老太</font>)", "这个四十岁的老太"},
      {"line breaks", "<font id=\"\" path=\"x\"><size=15>[第一行\n第二行]</size></font>",
       "第一行\n第二行"},
      {"the letter colour form",
       R"(<useLetterColor><size=15><color=(0,0,0,1)><font id="" path="C:/en.ttf">[13:00]</font></color></size></useLetterColor>)",
       "13:00"},
      {"outline and shadow",
       R"(<outline color=(0,0,0,1) width=0.08><shadow=(0,0,0,0.5)><font id="" path="x">[描边]</font></shadow></outline>)",
       "描边"},
      {"a form without brackets", "<size=15>words</size>", "words"},
      {"empty brackets", "<size=15>[]</size>", ""},
      {"one bracket", "<size=15>[</size>", "["},
      {"no words", R"(<font id="" face=""></font>)", ""},
      {"a closing tag inside the words", "<size=15>[a</size>b]</size>", "a</size>b"},
      {"two runs joined",
       R"(<font id="" path="a"><size=15>[Hello ]</size></font><font id="" path="b"><color=(1,0,0,1)><size=15>[world]</size></color></font>)",
       "Hello world"},
      {"two bare runs", R"(<font id="" face="">[a]</font><font id="" face="">b</font>)", "[a]b"},
      {"three runs of different forms",
       R"(<size=12>[x]</size><font id="">[y]</font><color=(1,1,1,1)>z</color>)", "x[y]z"},
      {"the other style tags",
       "<background=(0,0,0,1)><shadow=(0,0,0,1)><outline=(0,0,0,1)>[w]</outline></shadow>"
       "</background>",
       "w"},
      {"a tag of the user's words inside a run", R"(<font id="" path=""><i>Hello</font>)",
       "<i>Hello"},
      {"a tag of the user's words, closed, inside a run",
       R"(<font id="" path=""><size=15>[<b>bold</b> 字]</size></font>)", "<b>bold</b> 字"},
  };
  // The case name goes into the failure message, so a failing row of the table can be told apart
  // from the others.
  for (const auto& c : cases) EXPECT_EQ(textWithoutMarkup(c.content), c.words) << c.name;
}

// If any part is not a recognised run, the whole content is returned untouched. That covers
// mis-cased or lengthened tag names, closings that do not match, unclosed tags, and text before or
// after a run. It also covers a user's tag such as <i> standing outside a run, even when a valid
// run follows it.
TEST(TextWithoutMarkup, AnythingElseStaysAsItStands) {
  const char* const cases[] = {
      "<Intro>",
      "<书名>",
      "[1 < 2 > 0]",
      "[旁白]",
      "<3 you",
      "< font>x</font>",
      "<font id=\"\"",
      "<size=15>[x]",
      "<b>x</i>",
      "<font><size=15>x</font></size>",
      "<size=15>[x]</size> and more",
      "said: <size=15>[x]</size>",
      "</size>",
      "<>x</>",
      "",
      "<i>word</i>",
      "<b><i>word</i></b>",
      "<Font>x</Font>",
      "<fonts>x</fonts>",
      "<size2=1>x</size2>",
      "<i>[x]</i><size=15>[y]</size>",
      "<size=15>[y]</size><i>[x]</i>",
  };
  for (const char* content : cases) EXPECT_EQ(textWithoutMarkup(content), content) << content;
}

// Far more than the editor writes is left alone: the search for a run's end stays cheap.
TEST(TextWithoutMarkup, RunsOfManyTagsStayAsTheyStand) {
  // Wraps "[w]" in `tags` copies of one tag. For example, nested(2, "size") gives
  // "<size><size>[w]</size></size>".
  const auto nested = [](int tags, const std::string& name) {
    std::string opening, closing;
    for (int i = 0; i < tags; ++i) {
      opening += "<" + name + ">";
      closing += "</" + name + ">";
    }
    return opening + "[w]" + closing;
  };
  const struct {
    const char* name;
    std::string content;
    const char* words;  // nullptr: as it stands
  } cases[] = {
      {"16 tags", nested(16, "size"), "w"},
      {"17 tags", nested(17, "size"), nullptr},
      {"the longest style tag", nested(2, "useLetterColor"), "w"},
      {"a longer name that begins with it", nested(1, "useLetterColorX"), nullptr},
      {"a long name of the user's", nested(1, std::string(40, 'b')), nullptr},
  };
  // A null words field means the expected result is the content itself. The cases show that 16
  // nested tags are stripped but 17 are not, that two useLetterColor tags are accepted, and that a
  // longer name beginning with it, or a 40-letter name, is not.
  for (const auto& c : cases) {
    EXPECT_EQ(textWithoutMarkup(c.content), c.words ? c.words : c.content) << c.name;
  }
}

}  // namespace
}  // namespace talvoren
