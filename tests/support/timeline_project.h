#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace talvoren::test {

// Projects as current editors keep them, made from real drafts: Timelines/project.json naming the
// timelines and Timelines/<id>/ holding each one's draft file.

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

// Writes Timelines/project.json into `project`.
inline void writeProjectJson(const std::filesystem::path& project, const std::string& text) {
  writeText(project / "Timelines" / "project.json", text);
}

}  // namespace talvoren::test
