#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace talvoren::test {

// Projects as current editors keep them: Timelines/project.json naming the timelines and
// Timelines/<id>/ holding each one's draft file, made of small drafts made here or of real ones.

// Small corpus drafts, each with words of its own.
inline constexpr char kTimelineDraftA[] = "jianying-v83-lv4.6.1-markup-two-texts";
inline constexpr char kTimelineDraftB[] = "jianying-v110-lv5.9-richtext-21-texts";
inline constexpr char kTimelineDraftC[] = "capcut-v68-cc1.5-markup-single-text";

struct TimelineEntry {
  std::string id;
  std::string name;
  bool deleted = false;
};

// project.json as the editor writes it.
inline std::string projectJsonText(const std::string& mainId,
                                   const std::vector<TimelineEntry>& timelines) {
  std::string list;
  for (const TimelineEntry& timeline : timelines) {
    list += std::string(list.empty() ? "" : ", ") + "{\"id\": \"" + timeline.id +
            "\", \"name\": \"" + timeline.name +
            "\", \"is_marked_delete\": " + (timeline.deleted ? "true" : "false") +
            ", \"create_time\": 1700000000000000, \"update_time\": 1700000000000000}";
  }
  return "{\"id\": \"" + mainId + "\", \"main_timeline_id\": \"" + mainId +
         "\", \"version\": 0, \"config\": {},\n \"timelines\": [" + list + "]}";
}

inline void writeText(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  FILE* out = nullptr;
#ifdef _WIN32
  out = _wfopen(file.c_str(), L"wb");
#else
  out = std::fopen(file.c_str(), "wb");
#endif
  if (!out) return;
  std::fwrite(text.data(), 1, text.size(), out);
  std::fclose(out);
}

// A corpus draft's draft_content.json copied to `to` (a file path), its folders made.
inline void copyCorpusDraft(const std::filesystem::path& corpus, const std::string& draft,
                            const std::filesystem::path& to) {
  std::filesystem::create_directories(to.parent_path());
  std::filesystem::copy_file(corpus / draft / "draft_content.json", to,
                             std::filesystem::copy_options::overwrite_existing);
  // The corpus may be read-only, and a copy keeps that: on Windows a read-only file cannot be
  // removed with its folder.
  std::filesystem::permissions(to, std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
}

// A small draft for each of the names above, made here as the editor lays a draft out, so that a
// test of timelines runs from the project alone: "materials.texts" with an "id" and a "content"
// each (the contents in the editor's forms: style markup, or a rich-text JSON text), and on
// tracks[1], after an empty video track, a text segment per text naming its material by
// "material_id", with its "target_timerange" in microseconds. Each has words of its own.
inline std::string madeDraftText(const std::string& draft) {
  std::vector<std::pair<std::string, std::string>> texts;  // id and content
  if (draft == kTimelineDraftA) {
    texts = {{"A1", R"(<font id=\"\" face=\"\">甲一</font>)"},
             {"A2", R"(<font id=\"\" face=\"\">甲二</font>)"}};
  } else if (draft == kTimelineDraftB) {
    texts = {{"B1", R"({\"text\":\"乙一\",\"styles\":[{\"range\":[0,2]}]})"},
             {"B2", R"({\"styles\":[],\"text\":\"乙 二\"})"},
             {"B3", R"({\"text\":\"乙三 😀\",\"styles\":[]})"}};
  } else {
    texts = {{"C1", R"(<font id=\"\" face=\"\">Single words</font>)"}};
  }
  std::string materials, segments;
  for (std::size_t k = 0; k < texts.size(); ++k) {
    const std::string comma = k ? "," : "";
    materials += comma + R"({"id":")" + texts[k].first + R"(","content":")" + texts[k].second +
                 R"(","type":"subtitle"})";
    segments += comma + R"({"material_id":")" + texts[k].first +
                R"(","target_timerange":{"start":)" + std::to_string(k * 2000000) +
                R"(,"duration":1500000}})";
  }
  return R"({"materials":{"texts":[)" + materials +
         R"(]},"tracks":[{"type":"video","segments":[]},{"type":"text","segments":[)" + segments +
         "]}]}";
}

// Where a test's drafts of the names above come from: the small ones made here, which every run
// has, or the corpus's real ones, which a run beside the corpus reads on top.
enum class DraftsFrom { madeHere, corpus };

class TimelineDrafts {
 public:
  // With DraftsFrom::corpus and no corpus, there are none (available() is false).
  TimelineDrafts(DraftsFrom from, std::optional<std::filesystem::path> corpus,
                 std::filesystem::path madeFolder)
      : corpus_(from == DraftsFrom::corpus ? std::move(corpus) : std::nullopt),
        available_(from == DraftsFrom::madeHere || corpus_),
        made_(std::move(madeFolder)) {}

  bool available() const { return available_; }

  // The draft's file written to `to` (a file path), its folders made.
  void place(const std::string& draft, const std::filesystem::path& to) const {
    if (corpus_) {
      copyCorpusDraft(*corpus_, draft, to);
    } else {
      writeText(to, madeDraftText(draft));
    }
  }
  // A folder whose draft_content.json is the draft and that holds nothing else: what it gives
  // read by itself.
  std::filesystem::path folderOf(const std::string& draft) const {
    if (corpus_) return *corpus_ / draft;
    const std::filesystem::path folder = made_ / draft;
    if (!std::filesystem::exists(folder / "draft_content.json"))
      place(draft, folder / "draft_content.json");
    return folder;
  }

 private:
  std::optional<std::filesystem::path> corpus_;
  bool available_;
  std::filesystem::path made_;
};

inline void PrintTo(DraftsFrom from, std::ostream* out) {
  *out << (from == DraftsFrom::madeHere ? "drafts made here" : "corpus drafts");
}

inline std::string draftsFromName(const testing::TestParamInfo<DraftsFrom>& info) {
  return info.param == DraftsFrom::madeHere ? "MadeHere" : "Corpus";
}

// Writes Timelines/project.json into `project`.
inline void writeProjectJson(const std::filesystem::path& project, const std::string& text) {
  writeText(project / "Timelines" / "project.json", text);
}

}  // namespace talvoren::test
