#pragma once

#include <string>
#include <vector>

namespace talvoren::test {

// A draft_content.json whose subtitles follow each other, 1.5 s each, from 0, in the form the
// editor wrote them: text materials, and their segments on the second track.
inline std::string draftWithSubtitles(const std::vector<std::string>& texts) {
  std::string materials, segments;
  for (size_t k = 0; k < texts.size(); ++k) {
    if (k) {
      materials += ",";
      segments += ",";
    }
    materials += R"({"content":")" + texts[k] + R"("})";
    segments += R"({"target_timerange":{"start":)" + std::to_string(k * 1500000) +
                R"(,"duration":1500000}})";
  }
  return R"({"materials":{"texts":[)" + materials +
         R"(]},"tracks":[{"segments":[]},{"segments":[)" + segments + "]}]}";
}

}  // namespace talvoren::test
