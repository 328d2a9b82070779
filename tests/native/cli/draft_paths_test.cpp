/*
 * Checks the path helpers the extract command uses to name drafts and their output: a folder's
 * last name, a folder without trailing separators, a folder as absolute text, and the output path.
 * Cases that depend on where the test runs, such as ".", "./" and "sub/..", are compared with the
 * current folder's name, read when the test runs.
 */
#include "draft_paths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace talvoren::cli {
namespace {

// The current folder's last component as bytes. u8string gives UTF-8 whatever the locale, so names
// such as 草稿 compare byte for byte.
std::string currentFolderName() {
  const std::u8string name = std::filesystem::current_path().filename().u8string();
  return std::string(name.begin(), name.end());
}

TEST(DraftPaths, FolderNameIsTheLastComponent) {
  const struct {
    std::string folder, name;
  } cases[] = {
      {"draft", "draft"},
      {"drafts/草稿 一", "草稿 一"},
      {"/root/drafts/A/", "A"},
      {"/root/drafts/A//", "A"},
      {".", currentFolderName()},
      {"./", currentFolderName()},
      {"sub/..", currentFolderName()},
      {"/", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(folderName(c.folder), c.name) << c.folder;
}

// A root is nothing but separators, so trimming stops at one: "//" gives "/", never an empty text.
TEST(DraftPaths, TrailingSeparatorsGoButARootStays) {
  const struct {
    std::string folder, bare;
  } cases[] = {{"a/b", "a/b"}, {"a/b/", "a/b"}, {"a/b///", "a/b"}, {"/", "/"}, {"//", "/"}};
  for (const auto& c : cases) EXPECT_EQ(withoutTrailingSeparators(c.folder), c.bare) << c.folder;
}

// Relative folders are resolved against the current folder, and "." and ".." are folded out:
// "/a/./c/../b" comes back as "/a/b/", with exactly one separator at the end.
TEST(DraftPaths, FullFolderTextIsAbsoluteWithOneSeparator) {
  const std::u8string here = std::filesystem::current_path().u8string();
  const std::string current(here.begin(), here.end());
  const struct {
    std::string folder, full;
  } cases[] = {
      {"/a/b", "/a/b/"},      {"/a/b/", "/a/b/"},   {"/a/./c/../b", "/a/b/"},
      {"x", current + "/x/"}, {".", current + "/"},
  };
  for (const auto& c : cases) EXPECT_EQ(fullFolderText(c.folder), c.full) << c.folder;
}

TEST(DraftPaths, OutputPathJoinsFolderNameAndExtension) {
  const struct {
    std::string folder, name;
    OutputFormat format;
    std::string path;
  } cases[] = {
      {"", "Demo", OutputFormat::srt, "Demo.srt"},
      {"", "Demo", OutputFormat::txt, "Demo.txt"},
      {"out", "草稿", OutputFormat::srt, "out/草稿.srt"},
      {"out/", "a.b", OutputFormat::txt, "out/a.b.txt"},
  };
  for (const auto& c : cases) EXPECT_EQ(outputPath(c.folder, c.name, c.format), c.path);
}

}  // namespace
}  // namespace talvoren::cli
