#include "write_rule/write_rule.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "platform/file_identity.h"
#include "temp_folder.h"

namespace talvoren {
namespace {

namespace fs = std::filesystem;
using R = WriteRefusal;

const char kProject[] = R"({"main_timeline_id": "T1", "timelines": [{"id": "T1", "name": "a"}, )"
                        R"({"id": "T2", "name": "b"}]})";

// A draft folder as current editors keep one, with the files the editor keeps beside its
// documents, a draft of draft_meta_info.json alone, and a folder of the user's own with links
// into the draft.
struct Drafts {
  Drafts() {
    for (const char* file :
         {"Demo/draft_content.json", "Demo/draft_content.json.bak", "Demo/draft_virtual_store.json",
          "Demo/template-2.tmp", "Demo/Timelines/T1/draft_content.json",
          "Demo/Timelines/T2/draft_info.json", "Demo/old.srt", "Demo/ours.srt", "Demo/ours.json",
          "Meta/draft_meta_info.json", "Out/existing.srt"}) {
      folder.writeFile(file, "{}");
    }
    folder.writeFile("Demo/Timelines/project.json", kProject);
    folder.makeFolder("Meta/sub");
    record.noteWritten(at("Demo/ours.srt"), "{}");
    record.noteWritten(at("Demo/ours.json"), "{}");
    std::error_code error;
    for (const auto& [file, link] :
         {std::pair{"Demo/draft_content.json", "Out/hard.srt"},
          std::pair{"Demo/Timelines/T2/draft_info.json", "Out/T2.srt"}}) {
      fs::create_hard_link(folder.path() / file, folder.path() / link, error);
      hardLinks = hardLinks && !error;
    }
#ifndef _WIN32
    fs::create_symlink("../Demo/draft_content.json", folder.path() / "Out/link.srt");
    fs::create_symlink("link.srt", folder.path() / "Out/chain.srt");
    fs::create_symlink("../Demo/template-2.tmp", folder.path() / "Out/tmp.srt");
    fs::create_symlink("../Demo", folder.path() / "Out/demo");
#endif
  }
  std::string at(const std::string& relative) const {
    return folder.text() + relative;
  }

  test::TempFolder folder;
  WrittenFiles record;
  bool hardLinks = true;
};

// Each place as the program (with its record of written files) and the extractor (which keeps
// none) see it, writing the subtitles of the draft Demo.
TEST(WritePlace, TheEditorsFilesAndDraftFoldersAreRefusedAlikeForBothFrontEnds) {
  const Drafts drafts;
  enum Needs { nothing, hardLink, symbolicLink };
  const struct {
    const char* path;
    R program;
    R extractor;
    const char* of;  // the draft folder or document the refusal names; "" for none
    Needs needs = nothing;
  } cases[] = {
      // A draft's documents by their names, and the editor's Timelines folder.
      {"Demo/draft_content.json", R::draftFileName, R::draftFileName, ""},
      {"Demo/DRAFT_INFO.JSON", R::draftFileName, R::draftFileName, ""},
      {"Meta/draft_meta_info.json", R::draftFileName, R::draftFileName, ""},
      {"Demo/Timelines/T1/subs.srt", R::inTimelines, R::inTimelines, "Demo"},
      {"Demo/timelines/new.srt", R::inTimelines, R::inTimelines, "Demo"},
      // Where a link or a chain of links leads, and the document itself under another name.
      {"Out/link.srt", R::draftFileName, R::draftFileName, "", symbolicLink},
      {"Out/chain.srt", R::draftFileName, R::draftFileName, "", symbolicLink},
      {"Out/hard.srt", R::draftsOwnFile, R::draftsOwnFile, "Demo/draft_content.json", hardLink},
      {"Out/T2.srt", R::draftsOwnFile, R::draftsOwnFile, "Demo/Timelines/T2/draft_info.json",
       hardLink},
      // The editor's other files in a draft folder, directly, through a link, or through a linked
      // folder.
      {"Demo/draft_content.json.bak", R::notOursInDraftFolder, R::notOursInDraftFolder, "Demo"},
      {"Demo/draft_virtual_store.json", R::notOursInDraftFolder, R::notOursInDraftFolder, "Demo"},
      {"Demo/template-2.tmp", R::notOursInDraftFolder, R::notOursInDraftFolder, "Demo"},
      {"Out/tmp.srt", R::notOursInDraftFolder, R::notOursInDraftFolder, "Demo", symbolicLink},
      {"Out/demo/template-2.tmp", R::notOursInDraftFolder, R::notOursInDraftFolder, "Demo",
       symbolicLink},
      // Each writer's own files there: the program's by its record, the extractor's by their kind.
      {"Demo/old.srt", R::notOursInDraftFolder, R::none, "Demo"},
      {"Demo/ours.srt", R::none, R::none, ""},
      {"Demo/ours.json", R::none, R::notOursInDraftFolder, "Demo"},
      // New files in a draft folder, at any depth: subtitle files only.
      {"Demo/new.srt", R::none, R::none, ""},
      {"Demo/New.LRC", R::none, R::none, ""},
      {"Demo/new.json", R::newInDraftFolder, R::newInDraftFolder, "Demo"},
      {"Demo/new.tmp", R::newInDraftFolder, R::newInDraftFolder, "Demo"},
      {"Meta/sub/new.json", R::newInDraftFolder, R::newInDraftFolder, "Meta"},
      {"Meta/sub/new.vtt", R::none, R::none, ""},
      // Anywhere else, anything.
      {"Out/new.json", R::none, R::none, ""},
      {"Out/existing.srt", R::none, R::none, ""},
      {"Timelines/x.srt", R::none, R::none, ""},
  };
  const DraftBeingRead demo{drafts.at("Demo")};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
#ifdef _WIN32
    if (c.needs == symbolicLink) continue;  // made on the Unix side only
#endif
    if (c.needs == hardLink && !drafts.hardLinks) {
      std::cout << "[ SKIPPED  ] " << c.path << ": this system makes no hard links here\n";
      continue;
    }
    const std::string path = drafts.at(c.path);
    const WritePlace program = writePlace(path, demo, {Writer::Kind::program, &drafts.record});
    const WritePlace extractor = writePlace(path, demo, {Writer::Kind::extractor});
    EXPECT_EQ(program.refusal, c.program);
    EXPECT_EQ(extractor.refusal, c.extractor);
    for (const WritePlace* place : {&program, &extractor}) {
      if (*c.of == '\0') {
        EXPECT_EQ(place->of, "");
      } else if (!place->mayWrite()) {
        EXPECT_TRUE(sameFile(place->of, drafts.at(c.of))) << place->of;
      }
    }
  }
}

// Without a record the program has no file of its own in a draft folder; a draft read from a
// named file counts that file as its own too.
TEST(WritePlace, NoRecordOwnsNothingAndTheNamedDraftFileIsTheDrafts) {
  const Drafts drafts;
  EXPECT_EQ(writePlace(drafts.at("Demo/ours.srt"), {drafts.at("Demo")}, {}).refusal,
            R::notOursInDraftFolder);
  EXPECT_TRUE(writePlace(drafts.at("Demo/new.srt"), {drafts.at("Demo")}, {}).mayWrite());
  if (!drafts.hardLinks) GTEST_SKIP() << "this system makes no hard links here";
  const WritePlace named =
      writePlace(drafts.at("Out/hard.srt"), {{}, drafts.at("Demo/draft_content.json")}, {});
  EXPECT_EQ(named.refusal, R::draftsOwnFile);
  EXPECT_EQ(named.of, drafts.at("Demo/draft_content.json"));
  EXPECT_TRUE(writePlace(drafts.at("Out/hard.srt"), {}, {}).mayWrite())
      << "only the draft being read is known by its files";
}

TEST(WritePlace, SubtitleFilesAreKnownByTheirExtension) {
  for (const char* name : {"a.txt", "a.srt", "dir/a.VTT", "a.b.Ass", "C:\\x\\a.lrc"}) {
    EXPECT_TRUE(isSubtitleFileName(name)) << name;
  }
  for (const char* name : {"a.json", "a.srt.bak", "srt", "a.tmp", "dir.srt/a", ""}) {
    EXPECT_FALSE(isSubtitleFileName(name)) << name;
  }
}

}  // namespace
}  // namespace talvoren
