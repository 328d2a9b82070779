/*
 * Converts the command line's UTF-8 folder and file texts to std::filesystem paths and back
 * through pathOf and utf8Of, and answers what the tasks ask of them: a folder's name and full
 * text, why it is no folder, where an output goes, how many drafts a folder holds. Filesystem
 * calls take an error_code, so a status that cannot be read counts as absent instead of throwing.
 */
#include "draft_paths.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "drafts/editor_files.h"
#include "escaped_field.h"
#include "platform/system_message.h"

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
// It is '\' on Windows and '/' elsewhere; it joins output paths and ends full folder texts.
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

// When the current folder cannot be resolved, the text as given is normalized instead;
// lexically_normal folds "." and ".." without the disk, so "a/b/.." becomes "a/".
fs::path absoluteNormal(const std::string& folder) {
  std::error_code error;
  const fs::path absolute = fs::absolute(pathOf(folder), error);
  return (error ? pathOf(folder) : absolute).lexically_normal();
}

}  // namespace

// At least one character is kept so that "/" stays a root; "out//" becomes "out".
std::string withoutTrailingSeparators(const std::string& folder) {
  std::string text = folder;
  while (text.size() > 1 && endsWithSeparator(text)) text.pop_back();
#ifdef _WIN32
  // A root such as "C:\" trims to "C:" and gets its backslash back.
  if (text.size() == 2 && text[1] == ':') text += '\\';  // "C:" alone means a current folder
#endif
  return text;
}

std::string folderName(const std::string& folder) {
  fs::path path = pathOf(withoutTrailingSeparators(folder));
  const fs::path name = path.filename();
  // With ".." run in /home/u/work, the path normalizes to /home/u/, which has no filename, so its
  // parent /home/u gives "u"; for "/" the parent is the root itself and the name is "".
  if (name.empty() || name == "." || name == "..") {
    path = absoluteNormal(folder);
    if (!path.has_filename()) path = path.parent_path();
    if (path == path.root_path()) return {};
  }
  return utf8Of(path.filename());
}

// "drafts/." run in /home/u gives /home/u/drafts/, which already ends in a separator;
// make_preferred turns slashes into backslashes on Windows.
std::string fullFolderText(const std::string& folder) {
  std::string text = utf8Of(absoluteNormal(folder).make_preferred());
  if (!endsWithSeparator(text)) text += kPreferredSeparator;
  return text;
}

bool namesAFile(const std::string& path) {
  std::error_code error;
  const fs::file_status status = fs::status(pathOf(path), error);
  return !error && fs::exists(status) && !fs::is_directory(status);
}

std::string specialFileProblem(const std::string& path) {
  std::error_code error;
  const fs::file_status status = fs::status(pathOf(path), error);
  if (error) return {};
  if (fs::is_socket(status)) return "not a regular file (a socket)";
  if (fs::is_fifo(status)) return "not a regular file (a FIFO)";
  if (fs::is_block_file(status) || fs::is_character_file(status)) {
    return "not a regular file (a device)";
  }
  return {};
}

std::string notAFolderProblem(const std::string& path) {
  if (const std::string special = specialFileProblem(path); !special.empty()) return special;
  if (namesAFile(path)) return "is a file, not a folder";
  std::error_code error;
  // symlink_status does not follow the link, so one whose target is missing shows here though
  // status found nothing; the trailing separators go so that the link itself is examined.
  if (fs::is_symlink(fs::symlink_status(pathOf(withoutTrailingSeparators(path)), error))) {
    return "a link to nothing";
  }
  return "no such folder";
}

std::string isADraftText(const std::string& root) {
  return escapedField(root) + " is a draft";
}

std::string noDraftsText(const std::string& root) {
  return "no drafts in " + escapedField(root);
}

bool sameFolder(const std::string& a, const std::string& b) {
  std::error_code error;
  return fs::equivalent(pathOf(a), pathOf(b), error) && !error;
}

std::string folderOfFile(const std::string& file) {
  const fs::path folder = pathOf(file).parent_path();
  return folder.empty() ? "." : utf8Of(folder);
}

std::size_t draftsInside(const std::string& folder) {
  std::size_t drafts = 0;
  std::error_code error;
  // A folder that cannot be opened counts 0 and a failing step ends the count; an entry whose type
  // cannot be read counts as no draft.
  for (fs::directory_iterator entry(pathOf(folder), error), end; !error && entry != end;
       entry.increment(error)) {
    std::error_code ignored;
    const fs::path inside = entry->path();
    if (fs::is_directory(inside, ignored) && holdsDraftDocument(utf8Of(inside))) ++drafts;
  }
  return drafts;
}

std::string madeFolderProblem(const std::string& folder) {
  const fs::path path = pathOf(withoutTrailingSeparators(folder));
  std::error_code error, ignored;
  // create_directories gives false both for a folder that already stood and on failure, so
  // is_directory decides.
  if (fs::create_directories(path, error) || fs::is_directory(path, ignored)) return {};
  if (fs::exists(path, ignored)) return "is a file, not a folder";
  if (!error) error = std::make_error_code(std::errc::not_a_directory);
  // The system's words where the code is the system's; the library's where it is errno's.
  const bool systemCode = error.category() == std::system_category();
  return "cannot make the folder: " +
         (systemCode ? systemMessage(static_cast<unsigned long>(error.value())) : error.message());
}

std::string outputPath(const std::string& outputFolder, const std::string& draftName,
                       OutputFormat format, int track) {
  const std::string file = partFileName(draftName, track, outputExtension(saveStyleOf(format)));
  if (outputFolder.empty()) return file;
  // "out/" and "out" both give out, one separator, then the file.
  return endsWithSeparator(outputFolder) ? outputFolder + file
                                         : outputFolder + kPreferredSeparator + file;
}

}  // namespace talvoren::cli
