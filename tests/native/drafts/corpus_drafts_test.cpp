#include <gtest/gtest.h>

#include <map>
#include <random>
#include <tuple>

#include "corpus.h"
#include "drafts/draft_reading.h"
#include "json/json_document.h"
#include "platform/file_bytes.h"
#include "platform/text_encoding.h"
#include "temp_folder.h"

namespace talvoren {
namespace {

struct ExpectedRow {
  int index;
  const char* timeRange;
  const char* text;
};

struct CorpusDraft {
  const char* name;
  std::size_t rowCount;
  std::vector<ExpectedRow> rows;  // first, middle and last, checked by hand on the raw file
};

// Each row below was read off the raw draft_content.json: the segment whose material_id is the
// text material's id gives start and duration, the words are those of the material's content,
// and the rows stand in the order of their segments' starts (the drafts with several text tracks
// list their materials track by track).
const CorpusDraft kCorpus[] = {
    {"capcut-v109-cc3.8-four-text-tracks",
     112,
     {{0, "00:00:00,300 --> 00:00:01,133", "young people "},
      {56, "00:02:36,733 --> 00:02:37,933", "young entrepreneurs"},
      {111, "00:04:47,500 --> 00:04:50,633",
       "and create your own success story with Amway Success"}}},
    {"capcut-v135-cc6.2-two-text-tracks",
     32,
     {{0, "00:00:00,133 --> 00:00:01,400", "TAITETAI"},
      {16, "00:00:56,766 --> 00:01:02,300", " Coral castles, shells to see"},
      {31, "00:01:57,600 --> 00:02:02,600", " Baby Starfish, splash the sound!"}}},
    {"capcut-v142-cc6.9-vietnamese-three-text-tracks",
     161,
     {{0, "00:00:00,000 --> 00:05:34,166", "@Linhreview360"},
      {80, "00:02:56,500 --> 00:02:58,633", "trong lòng ấm áp."},
      {160, "00:06:53,800 --> 00:06:57,400",
       "cô bé thích cảm giác được gia đình đối xử một cách nghiêm túc."}}},
    {"capcut-v153-cc7.8-vietnamese-subtitles",
     12,
     {{0, "00:00:05,166 --> 00:00:07,033", "Tôi tên là Trần Dương, mười năm trước ở kiếp trước,"},
      {6, "00:00:21,100 --> 00:00:22,566", "*lần nào cũng cộng vào thể chất cho tôi.*"},
      {11, "00:00:34,000 --> 00:00:37,133", "\"Đúng vậy, cô nhìn cơ bắp đó, mồ hôi đó kìa!\""}}},
    {"capcut-v155-cc7.9-arabic-uzbek-turkish-five-text-tracks",
     301,
     {{0, "00:00:00,000 --> 00:00:06,100",
       "\xD8\xA8\xD9\x90\xD8\xB3\xD9\x92\xD9\x85\xD9\x90 "
       "\xD9\xB1\xD9\x84\xD9\x84\xD9\x91\xD9\x8E\xD9\x87\xD9\x90 "
       "\xD9\xB1\xD9\x84\xD8\xB1\xD9\x91\xD9\x8E\xD8\xAD\xD9\x92\xD9\x85\xD9\x8E\xD9\x80\xD9\xB0"
       "\xD9\x86\xD9\x90 "
       "\xD9\xB1\xD9\x84\xD8\xB1\xD9\x91\xD9\x8E\xD8\xAD\xD9\x90\xD9\x8A\xD9\x85\xD9\x90 "},
      {150, "00:11:36,166 --> 00:11:47,100",
       "\xD9\x88\xD9\x8E\xD9\x88\xD9\x8E\xD9\x87\xD9\x8E\xD8\xA8\xD9\x92\xD9\x86\xD9\x8E\xD8\xA7 "
       "\xD9\x84\xD9\x8E\xD9\x87\xD9\x8F\xD9\x85 \xD9\x85\xD9\x91\xD9\x90\xD9\x86 "
       "\xD8\xB1\xD9\x91\xD9\x8E\xD8\xAD\xD9\x92\xD9\x85\xD9\x8E\xD8\xAA\xD9\x90\xD9\x86\xD9\x8E"
       "\xD8\xA7 "
       "\xD9\x88\xD9\x8E\xD8\xAC\xD9\x8E\xD8\xB9\xD9\x8E\xD9\x84\xD9\x92\xD9\x86\xD9\x8E\xD8\xA7 "
       "\xD9\x84\xD9\x8E\xD9\x87\xD9\x8F\xD9\x85\xD9\x92 "
       "\xD9\x84\xD9\x90\xD8\xB3\xD9\x8E\xD8\xA7\xD9\x86\xD9\x8E "
       "\xD8\xB5\xD9\x90\xD8\xAF\xD9\x92\xD9\x82\xD9\x8D "
       "\xD8\xB9\xD9\x8E\xD9\x84\xD9\x90\xD9\x8A\xD9\x91\xD9\x8B\xDB\xAD\xD8\xA7"},
      {300, "00:21:04,000 --> 00:21:18,666",
       "98. Onlardan önce nice nesilleri yok ettik, \nşimdi onlardan hiçbirini duyuyor veya bir "
       "ses \nişitiyor musun?"}}},
    {"capcut-v179-cc9.1-no-texts", 0, {}},
    {"capcut-v68-cc1.5-markup-single-text", 1, {{0, "00:00:32,500 --> 00:00:34,233", "13:00"}}},
    {"capcut-v73-cc2.1-markup-242-subtitles",
     242,
     {{0, "00:00:00,100 --> 00:00:01,966", "这才是让人羡慕的生活男人"},
      {121, "00:03:44,466 --> 00:03:45,966", "剩下的老爹负责实现"},
      {241, "00:07:18,600 --> 00:07:21,033", "杰斯一家终于在阿拉斯加站稳脚跟"}}},
    {"jianying-v110-lv5.9-emoji-five-text-tracks",
     11,
     {{0, "00:00:00,000 --> 00:00:01,000", "列好的计划表"},
      {5, "00:00:01,000 --> 00:00:02,400", "Always play with the phone while executing tasks"},
      {10, "00:00:04,233 --> 00:00:05,500",
       "I still get nervous when I encounter new questions."}}},
    {"jianying-v110-lv5.9-markup-181-texts-track2",
     181,
     {{0, "00:00:00,000 --> 00:00:01,877", "这个四十岁的老太要离二婚"},
      {90, "00:07:23,541 --> 00:07:30,432",
       "老大杨继业和老二杨袖娥是龙凤胎 老三杨袖芳 老四杨济民和老五杨袖香也是龙凤胎 "
       "这五个都已经成家了"},
      {180, "00:14:31,530 --> 00:14:42,000",
       "我说的哪句话不对 我脑门上这么大的伤你眼瞎看不见 平日里口口声声说真心关心我对我好的人 "
       "进来张口闭口就是孙老大 对我的伤势视而不见 既然你觉得孙老大那么好 你去嫁呗"}}},
    {"jianying-v110-lv5.9-richtext-21-texts",
     21,
     {{0, "00:00:00,000 --> 00:00:04,500", "庆历四年春，滕子京谪守巴陵郡。"},
      {10, "00:01:40,700 --> 00:01:49,400",
       "登斯楼也，则有心旷神怡，宠辱偕忘，把酒临风，其喜洋洋者矣。"},
      {20, "00:02:23,200 --> 00:02:42,100",
       "——宋代·范仲淹《岳阳楼记》https://www.gushiwen.cn/shiwenv_f3d6556dbcad.aspx"}}},
    {"jianying-v83-lv4.6.1-markup-two-texts",
     2,
     {{0, "00:00:00,000 --> 00:00:03,000", "默认文本"},
      {1, "00:00:03,000 --> 00:00:06,000", "默认文本"}}},
};

std::string draftFolder(const std::filesystem::path& corpus, const char* name) {
  return test::TempFolder::utf8(corpus / name);
}

DraftReading readCorpusDraft(const std::filesystem::path& corpus, const char* name) {
  JsonDocument document;
  return readDraftFolder(draftFolder(corpus, name), document);
}

TEST(CorpusDrafts, RowsOfEveryDraft) {
  const auto corpus = test::corpusDir("drafts");
  if (!corpus) GTEST_SKIP() << "no corpus at " TALVOREN_CORPUS_DIR "/drafts: real drafts not read";
  for (const auto& draft : kCorpus) {
    const DraftReading reading = readCorpusDraft(*corpus, draft.name);
    EXPECT_EQ(reading.outcome, draft.rowCount ? DraftOutcome::rowsRead : DraftOutcome::noSubtitles)
        << draft.name;
    ASSERT_EQ(reading.rows.size(), draft.rowCount) << draft.name;
    for (const auto& row : draft.rows) {
      EXPECT_EQ(reading.rows[row.index].timeRange, row.timeRange) << draft.name << " " << row.index;
      EXPECT_EQ(reading.rows[row.index].text, row.text) << draft.name << " " << row.index;
    }
  }
}

// No row of a real draft may still hold markup or a JSON text, and every time is well formed.
TEST(CorpusDrafts, NoRowKeepsMarkupOrJson) {
  const auto corpus = test::corpusDir("drafts");
  if (!corpus) GTEST_SKIP() << "no corpus at " TALVOREN_CORPUS_DIR "/drafts: real drafts not read";
  for (const auto& draft : kCorpus) {
    const DraftReading reading = readCorpusDraft(*corpus, draft.name);
    for (const auto& row : reading.rows) {
      EXPECT_FALSE(row.text.starts_with("<") || row.text.starts_with("{\""))
          << draft.name << ": " << row.text;
      EXPECT_EQ(row.timeRange.size(), 29u) << draft.name << ": " << row.timeRange;
    }
  }
}

// Subtitles spread over several tracks come out as they are spoken.
TEST(CorpusDrafts, RowsFollowTheTimeline) {
  const auto corpus = test::corpusDir("drafts");
  if (!corpus) GTEST_SKIP() << "no corpus at " TALVOREN_CORPUS_DIR "/drafts: real drafts not read";
  for (const auto& draft : kCorpus) {
    const DraftReading reading = readCorpusDraft(*corpus, draft.name);
    for (std::size_t k = 1; k < reading.rows.size(); ++k) {
      // Every start here has two digits of hours, so the texts compare as the times do.
      EXPECT_LE(reading.rows[k - 1].timeRange.substr(0, 12),
                reading.rows[k].timeRange.substr(0, 12))
          << draft.name << " row " << k;
    }
  }
}

struct TrackCount {
  int track;
  RowKind kind;
  std::size_t rows;
  bool operator<(const TrackCount& other) const {
    return std::tie(track, kind) < std::tie(other.track, other.kind);
  }
  bool operator==(const TrackCount&) const = default;
};

std::vector<TrackCount> trackCounts(const DraftReading& reading) {
  std::map<std::pair<int, RowKind>, std::size_t> counts;
  for (const SubtitleRow& row : reading.rows) ++counts[{row.track, row.kind}];
  std::vector<TrackCount> out;
  for (const auto& [key, rows] : counts) out.push_back({key.first, key.second, rows});
  return out;
}

// Each draft's rows by text track and kind, and its canvas, read off the raw files: the tracks of
// type "text" counted in their order, the texts of type "subtitle" captions.
TEST(CorpusDrafts, RowsKnowTheirTrackAndKind) {
  const auto corpus = test::corpusDir("drafts");
  if (!corpus) GTEST_SKIP() << "no corpus at " TALVOREN_CORPUS_DIR "/drafts: real drafts not read";
  constexpr RowKind caption = RowKind::caption, text = RowKind::text;
  const struct {
    const char* name;
    int width, height;
    std::vector<TrackCount> counts;
  } cases[] = {
      {"capcut-v109-cc3.8-four-text-tracks",
       1920,
       1013,
       {{1, text, 1}, {1, caption, 104}, {2, text, 1}, {3, text, 3}, {4, text, 3}}},
      {"capcut-v155-cc7.9-arabic-uzbek-turkish-five-text-tracks",
       1920,
       1013,
       {{1, caption, 100},
        {2, caption, 100},
        {3, text, 1},
        {4, text, 1},
        {4, caption, 98},
        {5, text, 1}}},
      {"jianying-v110-lv5.9-emoji-five-text-tracks",
       1920,
       1080,
       {{1, caption, 4}, {2, caption, 4}, {3, caption, 1}, {4, caption, 1}, {5, caption, 1}}},
      {"capcut-v68-cc1.5-markup-single-text", 1080, 1920, {{1, text, 1}}},
      {"jianying-v110-lv5.9-markup-181-texts-track2", 1920, 1440, {{1, text, 181}}},
  };
  for (const auto& c : cases) {
    const DraftReading reading = readCorpusDraft(*corpus, c.name);
    EXPECT_EQ(trackCounts(reading), c.counts) << c.name;
    EXPECT_EQ(reading.canvas.width, c.width) << c.name;
    EXPECT_EQ(reading.canvas.height, c.height) << c.name;
  }
}

// Word timings: the list form (milliseconds from the caption's start) fits every caption of the
// 242; the parallel arrays (the recognised media's clock) fit only where the caption is as long as
// its words, and never where one recognised sentence was split over several captions.
TEST(CorpusDrafts, TimedWordsWhereTheyFitTheirRow) {
  const auto corpus = test::corpusDir("drafts");
  if (!corpus) GTEST_SKIP() << "no corpus at " TALVOREN_CORPUS_DIR "/drafts: real drafts not read";
  const struct {
    const char* name;
    std::size_t withWords;
  } cases[] = {{"capcut-v73-cc2.1-markup-242-subtitles", 242},
               {"capcut-v109-cc3.8-four-text-tracks", 36},
               {"jianying-v110-lv5.9-emoji-five-text-tracks", 0}};
  for (const auto& c : cases) {
    const DraftReading reading = readCorpusDraft(*corpus, c.name);
    std::size_t withWords = 0;
    for (const SubtitleRow& row : reading.rows) {
      if (row.timedWords.empty()) continue;
      ++withWords;
      EXPECT_EQ(row.timedWords.front().start, 0) << c.name << ": " << row.text;
      EXPECT_LE(row.timedWords.back().end, row.end - row.start) << c.name << ": " << row.text;
    }
    EXPECT_EQ(withWords, c.withWords) << c.name;
  }
  const DraftReading listed = readCorpusDraft(*corpus, "capcut-v73-cc2.1-markup-242-subtitles");
  const std::vector<TimedWord> first = {{"这", 0, 100000}, {"才", 140000, 220000}};
  EXPECT_EQ(std::vector<TimedWord>(listed.rows[0].timedWords.begin(),
                                   listed.rows[0].timedWords.begin() + 2),
            first);
  // "young people " is the first of three captions cut from one recognised sentence.
  const DraftReading arrays = readCorpusDraft(*corpus, "capcut-v109-cc3.8-four-text-tracks");
  EXPECT_EQ(arrays.rows[0].text, "young people ");
  EXPECT_TRUE(arrays.rows[0].timedWords.empty());
}

// A draft cut short anywhere no longer loads; one with bytes changed may still load, but whatever
// it gives keeps the shape of a row.
TEST(CorpusDrafts, TruncatedAndFlippedDraftsEndAsTheyShould) {
  const auto corpus = test::corpusDir("drafts");
  if (!corpus) GTEST_SKIP() << "no corpus at " TALVOREN_CORPUS_DIR "/drafts: real drafts not read";
  std::mt19937 random(20211220);
  for (const auto& draft : kCorpus) {
    const Bytes bytes = fileBytes(draftFolder(*corpus, draft.name) + "/" + kDraftFileName);
    ASSERT_FALSE(bytes.empty()) << draft.name;
    for (int cut = 0; cut < 10; ++cut) {
      const std::size_t size = random() % (bytes.size() - 1);
      JsonDocument document;
      const DraftReading reading = readDraftBytes(bytes.substr(0, size), document);
      EXPECT_EQ(reading.outcome, DraftOutcome::notJson) << draft.name << " cut at " << size;
      EXPECT_TRUE(reading.rows.empty());
    }
    for (int flips = 1; flips <= 64; flips *= 4) {
      Bytes changed = bytes;
      for (int i = 0; i < flips; ++i) changed[random() % changed.size()] ^= 1 << (random() % 8);
      JsonDocument document;
      const DraftReading reading = readDraftBytes(changed, document);
      EXPECT_EQ(reading.outcome == DraftOutcome::rowsRead, !reading.rows.empty());
      for (const auto& row : reading.rows) {
        EXPECT_NE(row.timeRange.find(" --> "), std::string::npos) << draft.name;
      }
    }
  }
}

// Real drafts saved again by a tool in another encoding are said to be so, not read as rows of
// replacement characters; a few broken bytes in a real draft still read.
TEST(CorpusDrafts, DraftsInAnotherEncoding) {
  const auto corpus = test::corpusDir("drafts");
  if (!corpus) GTEST_SKIP() << "no corpus at " TALVOREN_CORPUS_DIR "/drafts: real drafts not read";
  const struct {
    const char* name;
    unsigned codePage;
  } cases[] = {
      {"jianying-v110-lv5.9-richtext-21-texts", 936},
      {"jianying-v110-lv5.9-emoji-five-text-tracks", 936},
      {"capcut-v155-cc7.9-arabic-uzbek-turkish-five-text-tracks", 1252},
      {"capcut-v142-cc6.9-vietnamese-three-text-tracks", 1258},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes utf8 = fileBytes(draftFolder(*corpus, c.name) + "/" + kDraftFileName);
    const Bytes other = wideToMultiByte(multiByteToWide(utf8, kUtf8CodePage), c.codePage);
    ASSERT_GT(other.size(), 1000u);
    JsonDocument document;
    EXPECT_EQ(readDraftBytes(other, document).outcome, DraftOutcome::notUtf8);
    Bytes broken = utf8;
    for (std::size_t at : {broken.size() / 4, broken.size() / 2, broken.size() * 3 / 4}) {
      broken.insert(broken.find("\"content\":\"", at) + 11, "\xFF");
    }
    EXPECT_EQ(readDraftBytes(broken, document).outcome, DraftOutcome::rowsRead);
  }
}

}  // namespace
}  // namespace talvoren
