/*
 * Helpers for draft tests: the UTF-8 path of a fixture draft under the fixtures folder, and the
 * text or time-range column of a reading's rows, in row order.
 */
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "draft_versions.h"
#include "drafts/draft_reading.h"

namespace talvoren::test {

inline std::string fixtureDraft(const std::string& name) {
  const std::u8string path =
      (std::filesystem::path(TALVOREN_FIXTURES_DIR) / "drafts" / name).u8string();
  // Copies the u8string's char8_t bytes into a std::string unchanged, so non-ASCII fixture names
  // keep their UTF-8 encoding.
  return std::string(path.begin(), path.end());
}

inline std::vector<std::string> texts(const DraftReading& reading) {
  std::vector<std::string> out;
  for (const auto& row : reading.rows) out.push_back(row.text);
  return out;
}

inline std::vector<std::string> timeRanges(const DraftReading& reading) {
  std::vector<std::string> out;
  for (const auto& row : reading.rows) out.push_back(row.timeRange);
  return out;
}

}  // namespace talvoren::test
