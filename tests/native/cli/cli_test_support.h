#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "drafts/draft_reading.h"
#include "export/export_choices.h"
#include "export/export_text.h"
#include "extractor_process.h"
#include "json/json_document.h"

namespace talvoren::test {

namespace fs = std::filesystem;

inline std::string utf8Text(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

inline fs::path utf8Path(const std::string& text) {
  return fs::path(std::u8string(text.begin(), text.end()));
}

// What the program's Save writes for the draft in `folder`: the core's own rows and bytes.
// Empty when the draft gives no rows.
inline std::string savedBytes(const fs::path& folder, bool plainText) {
  JsonDocument document;
  const DraftReading reading = readDraftFolder(utf8Text(folder), document);
  if (reading.rows.empty()) return {};
  return exportFileBytes(buildExportText(reading.rows, plainText ? kPlainTextStyle : 1));
}

// What the program's Save writes for the draft in `folder` in a save style, its rows chosen by
// `choices`: one file's bytes per part (see exportParts), by the part's track. Empty when the
// draft gives no rows.
inline std::map<int, std::string> savedParts(const fs::path& folder, int style,
                                             const ExportChoices& choices = {}) {
  JsonDocument document;
  const DraftReading reading = readDraftFolder(utf8Text(folder), document);
  std::map<int, std::string> parts;
  if (reading.rows.empty()) return parts;
  for (const ExportPart& part : exportParts(reading.rows, choices)) {
    if (!part.rows.empty()) parts[part.track] = exportFileBytes(part.rows, style, reading.canvas);
  }
  return parts;
}

// Every regular file of a folder (not below it), by UTF-8 name, with its bytes.
inline std::map<std::string, std::string> filesIn(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file()) files[utf8Text(entry.path().filename())] = fileText(entry.path());
  }
  return files;
}

inline std::string fixturesDir() {
  return TALVOREN_FIXTURES_DIR;
}

}  // namespace talvoren::test
