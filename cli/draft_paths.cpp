#include "draft_paths.h"

#include <filesystem>
#include <string_view>

#include "export/export_choices.h"
#include "export/output_file.h"

namespace talvoren::cli {
namespace {

namespace fs = std::filesystem;

#ifdef _WIN32
constexpr std::string_view kSeparators = "\\/";
#else
constexpr std::string_view kSeparators = "/";
#endif
constexpr char kPreferredSeparator = static_cast<char>(fs::path::preferred_separator);

bool endsWithSeparator(const std::string& text) {
  return !text.empty() && kSeparators.find(text.back()) != std::string_view::npos;
}

// std::filesystem takes and gives UTF-8 only through char8_t, whatever the locale.
fs::path pathOf(const std::string& utf8) {
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string utf8Of(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

fs::path absoluteNormal(const std::string& folder) {
  std::error_code error;
  const fs::path absolute = fs::absolute(pathOf(folder), error);
  return (error ? pathOf(folder) : absolute).lexically_normal();
}

}  // namespace

std::string withoutTrailingSeparators(const std::string& folder) {
  std::string text = folder;
  while (text.size() > 1 && endsWithSeparator(text)) text.pop_back();
#ifdef _WIN32
  if (text.size() == 2 && text[1] == ':') text += '\\';  // "C:" alone means a current folder
#endif
  return text;
}

std::string folderName(const std::string& folder) {
  fs::path path = pathOf(withoutTrailingSeparators(folder));
  const fs::path name = path.filename();
  if (name.empty() || name == "." || name == "..") {
    path = absoluteNormal(folder);
    if (!path.has_filename()) path = path.parent_path();
    if (path == path.root_path()) return {};
  }
  return utf8Of(path.filename());
}

std::string fullFolderText(const std::string& folder) {
  std::string text = utf8Of(absoluteNormal(folder).make_preferred());
  if (!endsWithSeparator(text)) text += kPreferredSeparator;
  return text;
}

std::string outputPath(const std::string& outputFolder, const std::string& draftName,
                       OutputFormat format, int track) {
  const std::string file = partFileName(draftName, track, outputExtension(saveStyleOf(format)));
  if (outputFolder.empty()) return file;
  return endsWithSeparator(outputFolder) ? outputFolder + file
                                         : outputFolder + kPreferredSeparator + file;
}

}  // namespace talvoren::cli
