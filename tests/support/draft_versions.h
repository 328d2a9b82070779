#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace talvoren::test {

// Small drafts written as the editor writes them, so that a test can make one version and then the
// editor's next: subtitles added, removed, moved, retimed, reworded or restyled.
struct DraftSubtitle {
  std::string segment;   // the segment's id
  std::string material;  // the text material's id
  int64_t start = 0;     // microseconds
  int64_t duration = 1000000;
  std::string words;
  int track = 1;  // the text track it is on, counted from 1
  std::string colour = "1.000000, 1.000000, 1.000000, 1.000000";
};

// A JSON string literal of the text.
inline std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out + "\"";
}

inline std::string draftText(const std::string& draftId,
                             const std::vector<DraftSubtitle>& subtitles) {
  std::string texts, tracks;
  int lastTrack = 1;
  for (const DraftSubtitle& subtitle : subtitles) lastTrack = std::max(lastTrack, subtitle.track);
  for (const DraftSubtitle& subtitle : subtitles) {
    const std::string content = "<font id=\"\" path=\"C:/Fonts/zh-hans.ttf\"><color=(" +
                                subtitle.colour + ")><size=15.000000>[" + subtitle.words +
                                "]</size></color></font>";
    texts += std::string(texts.empty() ? "" : ",\n") + "{\"id\": " + quoted(subtitle.material) +
             ", \"content\": " + quoted(content) + "}";
  }
  for (int track = 1; track <= lastTrack; ++track) {
    std::string segments;
    for (const DraftSubtitle& subtitle : subtitles) {
      if (subtitle.track != track) continue;
      segments += std::string(segments.empty() ? "" : ",\n") +
                  "{\"id\": " + quoted(subtitle.segment) +
                  ", \"material_id\": " + quoted(subtitle.material) +
                  ", \"target_timerange\": {\"duration\": " + std::to_string(subtitle.duration) +
                  ", \"start\": " + std::to_string(subtitle.start) + "}}";
    }
    tracks += ",\n{\"type\": \"text\", \"segments\": [" + segments + "]}";
  }
  return "{\"id\": " + quoted(draftId) + ", \"materials\": {\"texts\": [\n" + texts +
         "]},\n\"tracks\": [{\"type\": \"video\", \"segments\": []}" + tracks + "]}";
}

}  // namespace talvoren::test
