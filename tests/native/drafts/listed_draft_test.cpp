#include "drafts/listed_draft.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "corpus.h"
#include "drafts/draft_reading.h"
#include "file_times_set.h"
#include "json/json_document.h"
#include "temp_folder.h"

namespace talvoren {
namespace {

using test::setLastWrite;
using test::TempFolder;

constexpr int64_t kDay = 24 * 3600;
constexpr int64_t kSomeTime = 1'780'000'000;  // 2026

std::vector<std::string> names(const std::vector<ListedDraft>& drafts) {
  std::vector<std::string> out;
  for (const ListedDraft& draft : drafts) out.push_back(draft.name);
  return out;
}

// The draft file read decides (of two, the newer), else the folder itself.
TEST(ListDraftsNewestFirst, OrdersByTheDraftFileReadElseTheFolder) {
  const TempFolder folder;
  ASSERT_TRUE(setLastWrite(folder.writeFile("old/draft_content.json", "{}"), kSomeTime - 3 * kDay));
  ASSERT_TRUE(setLastWrite(folder.writeFile("info/draft_info.json", "{}"), kSomeTime - kDay));
  ASSERT_TRUE(setLastWrite(folder.writeFile("new/draft_content.json", "{}"), kSomeTime));
  // Both files: the newer is the draft read, and its time the draft's.
  ASSERT_TRUE(
      setLastWrite(folder.writeFile("both/draft_content.json", "{}"), kSomeTime - 4 * kDay));
  ASSERT_TRUE(setLastWrite(folder.writeFile("both/draft_info.json", "{}"), kSomeTime - 5 * kDay));
  ASSERT_TRUE(
      setLastWrite(folder.writeFile("info newer/draft_content.json", "{}"), kSomeTime - 6 * kDay));
  ASSERT_TRUE(setLastWrite(folder.writeFile("info newer/draft_info.json", "{}"), kSomeTime + kDay));
  ASSERT_TRUE(setLastWrite(folder.makeFolder("bare"), kSomeTime - 2 * kDay));
  for (const char* name : {"old", "info", "new", "both", "info newer"})  // the folders never decide
    ASSERT_TRUE(setLastWrite(folder.path() / name, kSomeTime + 5 * kDay));
  folder.writeFile("a file.txt", "not a draft");

  const std::vector<ListedDraft> drafts = listDraftsNewestFirst(folder.text());
  EXPECT_EQ(names(drafts),
            (std::vector<std::string>{"info newer", "new", "info", "bare", "old", "both"}));
  ASSERT_EQ(drafts.size(), 6u);
  EXPECT_EQ(drafts[0].lastChange, kSomeTime + kDay);
  EXPECT_EQ(drafts[1].lastChange, kSomeTime);
  EXPECT_EQ(drafts[1].path, folder.text() + "new");
  EXPECT_EQ(drafts[3].lastChange, kSomeTime - 2 * kDay);
  EXPECT_EQ(drafts[5].lastChange, kSomeTime - 4 * kDay);
}

TEST(ListDraftsNewestFirst, AMissingFolderListsNothing) {
  const TempFolder folder;
  EXPECT_TRUE(listDraftsNewestFirst(folder.text() + "missing" + folder.text().back()).empty());
}

// The first bytes of a draft file against the mark they give, beside what the reader says of the
// whole file: the two never disagree where the first bytes decide.
TEST(MarkOfDraftStart, ByTheReadersOwnTests) {
  const struct {
    const char* name;
    std::string bytes;
    DraftMark mark;
  } cases[] = {
      {"object", R"({"materials":{}})", DraftMark::none},
      {"blank and BOM first", "\xEF\xBB\xBF \r\n\t[1]", DraftMark::none},
      {"broken later on", "{\"materials\": [", DraftMark::none},
      {"no bytes", "", DraftMark::empty},
      {"zero bytes", std::string(300, '\0'), DraftMark::empty},
      {"UTF-16 with its mark", std::string("\xFF\xFE{\0\"\0a\0\"\0", 10), DraftMark::notUtf8},
      {"base64 line", std::string(200, 'Q') + "==", DraftMark::encrypted},
      {"binary",
       std::string("\x01\x9C\xF3\x02\xFE\x80\x81\x05\x06\x07", 10) + std::string(100, '\x8F'),
       DraftMark::encrypted},
      {"a word", "hello, this is not a draft at all", DraftMark::notJson},
      {"a word that begins as a literal does", "nullish", DraftMark::notJson},
      {"a draft wrapped in a string", R"("{\"materials\":{}}")", DraftMark::none},
      {"the same after blanks, escaped or not", R"( " \n\t[1]")", DraftMark::none},
      {"a string of words", R"("hello")", DraftMark::notJson},
  };
  for (const auto& c : cases) EXPECT_EQ(markOfDraftStart(c.bytes), c.mark) << c.name;
}

// Small draft files of every kind the reader loads, and a few it does not: the list marks a draft
// as not JSON exactly where the reader finds it so.
TEST(DraftMarkOf, AgreesWithTheReaderOnSmallFiles) {
  const char* const files[] = {
      R"("{\"materials\":{\"texts\":[{\"content\":\"a\"}]}}")",
      R"("\r\n  {\"materials\":{}}")",
      R"("[1]")",
      R"("\"words\"")",
      R"("7")",
      "null",
      "true",
      "-1.5",
      "[]",
      R"("")",
      R"("words")",
      "words",
      "nullish",
  };
  const TempFolder folder;
  for (const char* const bytes : files) {
    SCOPED_TRACE(bytes);
    std::filesystem::remove_all(folder.path() / "d");
    folder.writeFile("d/draft_content.json", bytes);
    JsonDocument document;
    const DraftOutcome outcome = readDraftFolder(folder.text() + "d", document).outcome;
    const DraftMark mark = draftMarkOf(datedDraft({"d", folder.text() + "d"}));
    EXPECT_EQ(mark == DraftMark::notJson, outcome == DraftOutcome::notJson);
    EXPECT_EQ(mark == DraftMark::none,
              outcome == DraftOutcome::rowsRead || outcome == DraftOutcome::noSubtitles);
  }
}

TEST(DraftMarkOf, MarksTheDraftFileItFindsAndShowsTheMarkAfterTheName) {
  const TempFolder folder;
  folder.writeFile("good/draft_content.json", "{}");
  folder.writeFile("info/draft_info.json", "[]");
  folder.writeFile("locked/draft_content.json", std::string(3000, 'A'));
  folder.writeFile("broken/draft_content.json", "not json");
  folder.writeFile("empty/draft_content.json", "");
  folder.makeFolder("bare");
  // Of two files written at one time the content file decides, even when the info file would
  // read; of two at different times the newer decides.
  ASSERT_TRUE(
      setLastWrite(folder.writeFile("both/draft_content.json", std::string(3000, 'A')), kSomeTime));
  ASSERT_TRUE(setLastWrite(folder.writeFile("both/draft_info.json", "{}"), kSomeTime));
  ASSERT_TRUE(
      setLastWrite(folder.writeFile("info newer/draft_content.json", "not json"), kSomeTime));
  ASSERT_TRUE(setLastWrite(folder.writeFile("info newer/draft_info.json", "{}"), kSomeTime + 1));
  // A folder where the draft file should be cannot be read.
  folder.makeFolder("odd/draft_content.json");
  const struct {
    const char* name;
    DraftMark mark;
    const char* shown;
  } cases[] = {
      {"good", DraftMark::none, "good"},
      {"info", DraftMark::none, "info"},
      {"locked", DraftMark::encrypted, "locked（已加密）"},
      {"broken", DraftMark::notJson, "broken（不是JSON）"},
      {"empty", DraftMark::empty, "empty（文件为空）"},
      {"bare", DraftMark::noFile, "bare（无草稿文件）"},
      {"both", DraftMark::encrypted, "both（已加密）"},
      {"info newer", DraftMark::none, "info newer"},
      {"odd", DraftMark::unreadable, "odd（无法读取）"},
  };
  for (const auto& c : cases) {
    ListedDraft draft = datedDraft({c.name, folder.text() + c.name});
    draft.mark = draftMarkOf(draft);
    EXPECT_EQ(draft.mark, c.mark) << c.name;
    EXPECT_EQ(shownDraftName(draft), c.shown);
    EXPECT_EQ(draft.name, c.name) << "the name itself carries no mark";
    EXPECT_NE(draft.lastChange, 0) << c.name;
  }
}

// The mark and the reader agree on small draft files of every kind, where the first bytes tell:
// no mark just where the reader loads the text, and the reader's own word for the rest.
TEST(DraftMarkOf, AgreesWithTheReaderOnDraftsMadeHere) {
  using namespace std::string_literals;
  for (const std::string& bytes : {
           ""s, "\0\0\0"s, "{}"s, "\xEF\xBB\xBF {\"materials\":{}}"s, " \r\n\t[1]"s, "7"s,
           "null"s, "true"s, "nul"s, "truex"s, "{}\0\0"s, "{}\0garbage"s, "\0{}"s,
           R"("{\"materials\":{\"texts\":[]}}")"s, R"("null")"s, R"(" \n\t [1]")"s,
           R"("\"s\"")"s, R"("abc")"s, R"("")"s, "Hello, no draft"s, std::string(200, 'Q') + "==",
           "\xFF\xFE{\0}\0"s, "\x93\x11\xC8\x02\xFF\x7F\x00\x81\x15\x9A\xEE\x01"s}) {
    JsonDocument document;
    const DraftOutcome outcome = readDraftBytes(bytes, document).outcome;
    const DraftMark mark = markOfDraftStart(bytes);
    const bool reads = outcome == DraftOutcome::rowsRead || outcome == DraftOutcome::noSubtitles;
    EXPECT_EQ(mark == DraftMark::none, reads) << bytes;
    EXPECT_EQ(mark == DraftMark::empty, outcome == DraftOutcome::empty) << bytes;
    EXPECT_EQ(mark == DraftMark::notUtf8, outcome == DraftOutcome::notUtf8) << bytes;
    EXPECT_EQ(mark == DraftMark::encrypted, outcome == DraftOutcome::looksEncrypted) << bytes;
  }
}

// Every draft of the corpus: a draft the reader reads is never marked, and a draft it finds
// encrypted is marked so.
TEST(DraftMarkOf, AgreesWithTheReaderOnTheCorpus) {
  const auto corpus = test::corpusDir("drafts");
  if (!corpus) GTEST_SKIP() << "no corpus beside this checkout";
  const std::string folderText =
      TempFolder::utf8(*corpus) + static_cast<char>(std::filesystem::path::preferred_separator);
  int seen = 0;
  for (const DraftFolder& folder : listDraftFolders(folderText)) {
    JsonDocument document;
    const DraftReading reading = readDraftFolder(folder.path, document);
    const DraftMark mark = draftMarkOf(datedDraft(folder));
    const DraftOutcome outcome = reading.outcome;
    const bool reads = outcome == DraftOutcome::rowsRead || outcome == DraftOutcome::noSubtitles;
    EXPECT_EQ(mark == DraftMark::none, reads) << folder.name;
    EXPECT_EQ(mark == DraftMark::encrypted, outcome == DraftOutcome::looksEncrypted) << folder.name;
    EXPECT_EQ(mark == DraftMark::noFile, outcome == DraftOutcome::noFile) << folder.name;
    ++seen;
  }
  EXPECT_GT(seen, 0);
}

TEST(FolderListedBy, TheTextUpToItsLastSeparator) {
  const struct {
    const char* text;
    const char* folder;
  } cases[] = {
      {"C:\\drafts\\", "C:\\drafts\\"},
      {"C:\\drafts\\proj", "C:\\drafts\\"},  // a listing of the names that begin with "proj"
      {"D:\\\\", "D:\\\\"},
      {"/home/u/drafts/", "/home/u/drafts/"},
      {"proj", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(folderListedBy(c.text), c.folder) << c.text;
}

const std::vector<ListedDraft> kDrafts = {
    {"b", "F\\b", 300}, {"a", "F\\a", 100}, {"c", "F\\c", 300}, {"d", "E\\d", 200}};

TEST(SortDrafts, ByEachColumnEitherWayWithStableTies) {
  const struct {
    DraftOrder order;
    std::vector<std::string> names;
  } cases[] = {
      {{2, true}, {"b", "c", "d", "a"}},   // newest first; equal times by name
      {{2, false}, {"a", "d", "b", "c"}},  // oldest first; equal times still by name
      {{0, false}, {"a", "b", "c", "d"}}, {{0, true}, {"d", "c", "b", "a"}},
      {{1, false}, {"d", "a", "b", "c"}},  // by path: E\ before F\ .
      {{1, true}, {"c", "b", "a", "d"}},
  };
  for (const auto& c : cases) {
    std::vector<ListedDraft> drafts = kDrafts;
    sortDrafts(drafts, c.order);
    EXPECT_EQ(names(drafts), c.names) << c.order.column << " " << c.order.descending;
  }
}

// Names and paths as people count them; equal times keep the names in that order too.
TEST(SortDrafts, NumbersInNamesAndPathsByTheirValue) {
  const std::vector<ListedDraft> drafts = {
      {"v109", "F\\v109", 100}, {"v9", "F\\v9", 100}, {"v68", "F\\v68", 100}};
  const struct {
    DraftOrder order;
    std::vector<std::string> names;
  } cases[] = {
      {{0, false}, {"v9", "v68", "v109"}},
      {{0, true}, {"v109", "v68", "v9"}},
      {{1, false}, {"v9", "v68", "v109"}},
      {{2, true}, {"v9", "v68", "v109"}},
  };
  for (const auto& c : cases) {
    std::vector<ListedDraft> sorted = drafts;
    sortDrafts(sorted, c.order);
    EXPECT_EQ(names(sorted), c.names) << c.order.column << " " << c.order.descending;
  }
}

TEST(OrderAfterHeaderClick, TheSameColumnTurnsRoundAnotherStartsFromItsNaturalEnd) {
  const struct {
    DraftOrder current;
    int column;
    DraftOrder next;
  } cases[] = {
      {{2, true}, 2, {2, false}}, {{2, false}, 2, {2, true}}, {{2, true}, 0, {0, false}},
      {{0, false}, 0, {0, true}}, {{0, true}, 1, {1, false}}, {{1, true}, 2, {2, true}},
  };
  for (const auto& c : cases) EXPECT_EQ(orderAfterHeaderClick(c.current, c.column), c.next);
}

// The machine's zone for a while: POSIX TZ text, which the C runtime of either system reads.
class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) saved_ = old;
    set(zone);
  }
  ~TimeZone() { set(saved_.c_str()); }
  TimeZone(const TimeZone&) = delete;
  TimeZone& operator=(const TimeZone&) = delete;

 private:
  static void set(const char* zone) {
#ifdef _WIN32
    _putenv_s("TZ", zone);
    _tzset();
#else
    if (*zone)
      setenv("TZ", zone, 1);
    else
      unsetenv("TZ");
    tzset();
#endif
  }
  std::string saved_;
};

TEST(LastChangeText, LocalDateAndMinuteOrNothingWhenUnknown) {
  EXPECT_EQ(lastChangeText(0), "");
  {
    const TimeZone utc("UTC0");
    EXPECT_EQ(lastChangeText(kSomeTime), "2026-05-28 20:26");
  }
  {
    const TimeZone beijing("CST-8");
    EXPECT_EQ(lastChangeText(kSomeTime), "2026-05-29 04:26");
  }
}

}  // namespace
}  // namespace talvoren
