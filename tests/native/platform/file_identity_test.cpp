#include "platform/file_identity.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <filesystem>
#include <iostream>
#include <string>

#include "temp_folder.h"

namespace talvoren {
namespace {

// One file however it is reached (another spelling, a hard link, a symbolic link), and never two
// files that only hold the same bytes or a file that is not there.
TEST(SameFile, OneFileUnderEveryNameItHas) {
  test::TempFolder folder;
  folder.writeFile("sub/draft_content.json", "{}");
  folder.writeFile("copy.json", "{}");
  const std::string draft = folder.text() + "sub/draft_content.json";
  std::error_code error;
  std::filesystem::create_hard_link(folder.path() / "sub/draft_content.json",
                                    folder.path() / "hard.srt", error);
  const bool hardLink = !error;
  struct Case {
    const char* what;
    std::string other;
    bool same;
  };
  const Case cases[] = {
      {"itself", draft, true},
      {"spelt through ..", folder.text() + "sub/../sub/./draft_content.json", true},
#ifdef _WIN32
      {"in other letter case", folder.text() + "SUB/Draft_Content.JSON", true},
#endif
      {"a file with the same bytes", folder.text() + "copy.json", false},
      {"a file that is not there", folder.text() + "sub/draft_info.json", false},
      {"its folder", folder.text() + "sub", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sameFile(draft, c.other), c.same) << c.what;
    EXPECT_EQ(sameFile(c.other, draft), c.same) << c.what;
  }
  if (hardLink) {
    EXPECT_TRUE(sameFile(folder.text() + "hard.srt", draft));
  } else {
    std::cout << "[ SKIPPED  ] hard links: this system makes none here\n";
  }
#ifndef _WIN32
  ASSERT_EQ(symlink("sub/draft_content.json", (folder.text() + "link.srt").c_str()), 0);
  EXPECT_TRUE(sameFile(folder.text() + "link.srt", draft));
#endif
  EXPECT_FALSE(sameFile(folder.text() + "gone", folder.text() + "gone"));
}

// Names that one file answers to have one key: on Windows and macOS letter case is not told
// apart, Latin and Greek beyond ASCII too; on Linux every difference counts.
TEST(FileNameKey, NamesOfOneFileHaveOneKey) {
#if defined(_WIN32) || defined(__APPLE__)
  constexpr bool kCaseBlind = true;
#else
  constexpr bool kCaseBlind = false;
#endif
  struct Case {
    std::string a, b;
    bool sameOnCaseBlindSystems;
  };
  const Case cases[] = {
      {"out/Clip.srt", "out/clip.srt", true}, {"OUT/CLIP.SRT", "out/clip.srt", true},
      {"Étude.srt", "étude.srt", true},       {"Σ.srt", "σ.srt", true},
      {"字幕.srt", "字幕.srt", true},         {"clip.srt", "clip.vtt", false},
      {"字幕1.srt", "字幕2.srt", false},
  };
  for (const Case& c : cases) {
    const bool same = c.a == c.b || (kCaseBlind && c.sameOnCaseBlindSystems);
    EXPECT_EQ(fileNameKey(c.a) == fileNameKey(c.b), same) << c.a << " / " << c.b;
  }
}

}  // namespace
}  // namespace talvoren
