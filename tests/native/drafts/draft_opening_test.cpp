// What is opened as a draft file: only a regular file, read whole from one version of it.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>

#include "draft_test_support.h"
#include "drafts/draft_reading.h"
#include "json/json_document.h"
#include "platform/system_message.h"
#include "temp_folder.h"

namespace talvoren {
namespace {

// A draft of `count` texts, each "<word> k"; from 3,000 texts on it is large enough to be mapped.
std::string draftOf(const std::string& word, int count) {
  std::string draft = R"({"materials":{"texts":[)";
  for (int k = 0; k < count; ++k) {
    draft += (k ? "," : "") + std::string(R"({"content":")") + word + " " + std::to_string(k) +
             "\"}";
  }
  return draft + "]}}";
}

// Writes the file in place, as an editor that saves over its own file does.
void rewriteInPlace(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The editor saving while the draft is read: each save between the opening and the end of a
// read. One save: the second read finds the new draft whole. A save during every read: said so,
// with no rows, never a mix of the two versions.
TEST(DraftOpening, ADraftRewrittenWhileReadIsReadAgainOrSaidToChange) {
  struct Case {
    const char* what;
    int texts;         // of the first version; the second has one text more
    int saves;         // at the first `saves` reads
    DraftOutcome outcome;
    std::string firstWord;  // of the rows read
  };
  const Case cases[] = {
      {"small, not saved", 3, 0, DraftOutcome::rowsRead, "old"},
      {"small, saved once", 3, 1, DraftOutcome::rowsRead, "new"},
      {"small, saved during every read", 3, 99, DraftOutcome::changedWhileRead, ""},
      {"mapped, saved once", 5000, 1, DraftOutcome::rowsRead, "new"},
      {"mapped, saved during every read", 5000, 99, DraftOutcome::changedWhileRead, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempFolder folder;
    const auto file = folder.writeFile("draft/draft_content.json", draftOf("old", c.texts));
    int reads = 0;
    JsonDocument document;
    const DraftReading reading =
        readDraftFolder(folder.text() + "draft", document, [&](ReadingStep step) {
          if (step != ReadingStep::fileRead || reads++ >= c.saves) return;
          // Versions of another size each time, so that the size alone tells them apart.
          rewriteInPlace(file, reads % 2 ? draftOf("new", c.texts + 1) : draftOf("old", c.texts));
        });
    EXPECT_EQ(reading.outcome, c.outcome);
    EXPECT_EQ(reads, c.saves == 0 ? 1 : 2);
    if (c.outcome == DraftOutcome::rowsRead) {
      ASSERT_EQ(reading.rows.size(), static_cast<std::size_t>(c.texts + (c.saves % 2)));
      for (const SubtitleRow& row : reading.rows) {
        ASSERT_EQ(row.text.rfind(c.firstWord + " ", 0), 0u) << "a mix of versions: " << row.text;
      }
    } else {
      EXPECT_TRUE(reading.rows.empty());
    }
  }
}

#ifndef _WIN32
// A draft cut short under its mapping, then read once more as it stands.
TEST(DraftOpening, ADraftCutShortWhileReadIsReadAgainAsItStands) {
  test::TempFolder folder;
  const auto file = folder.writeFile("draft/draft_content.json", draftOf("一句话", 5000));
  ASSERT_GT(std::filesystem::file_size(file), 64u << 10) << "large enough to be mapped";
  int reads = 0;
  JsonDocument document;
  const DraftReading reading =
      readDraftFolder(folder.text() + "draft", document, [&](ReadingStep step) {
        if (step == ReadingStep::fileRead && reads++ == 0) std::filesystem::resize_file(file, 100);
      });
  EXPECT_EQ(reads, 2);
  EXPECT_EQ(reading.outcome, DraftOutcome::notJson) << "the cut file, as it is now";
  EXPECT_TRUE(reading.rows.empty());
}

// What is not a regular file is refused at once: a FIFO would wait for a writer for ever, a
// device like /dev/zero would be read until memory runs out.
TEST(DraftOpening, WhatIsNotARegularFileIsRefusedAtOnce) {
  struct Case {
    const char* what;
    std::function<bool(const std::string& folder)> make;  // false: this system cannot make it
    std::string reason;
  };
  const Case cases[] = {
      {"a FIFO",
       [](const std::string& f) { return mkfifo((f + "draft_content.json").c_str(), 0600) == 0; },
       "not a regular file (a FIFO)"},
      {"a link to a FIFO",
       [](const std::string& f) {
         return mkfifo((f + "fifo").c_str(), 0600) == 0 &&
                symlink("fifo", (f + "draft_content.json").c_str()) == 0;
       },
       "not a regular file (a FIFO)"},
      {"draft_info.json a FIFO",
       [](const std::string& f) { return mkfifo((f + "draft_info.json").c_str(), 0600) == 0; },
       "not a regular file (a FIFO)"},
      {"a link to a device like /dev/zero, made here (root only)",
       [](const std::string& f) {
         return mknod((f + "zero").c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0 &&
                symlink("zero", (f + "draft_content.json").c_str()) == 0;
       },
       "not a regular file (a device)"},
      {"a socket",
       [](const std::string& f) {
         const int listening = socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         const std::string path = f + "draft_content.json";
         if (listening < 0 || path.size() >= sizeof address.sun_path) return false;
         path.copy(address.sun_path, path.size());
         const bool bound =
             bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
         close(listening);
         return bound;
       },
       systemMessage(ENXIO)},  // not opened at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempFolder folder;
    const std::filesystem::path draft = folder.makeFolder("draft");
    if (!c.make(test::TempFolder::utf8(draft) + "/")) {
      std::cout << "[ SKIPPED  ] " << c.what << ": this system cannot make it here\n";
      continue;
    }
    JsonDocument document;
    const DraftReading reading = readDraftFolder(test::TempFolder::utf8(draft), document);
    EXPECT_EQ(reading.outcome, DraftOutcome::unreadable);
    EXPECT_EQ(reading.reason, c.reason);
    EXPECT_EQ(reading.tooLargeSize, 0u);
  }
}

// Out of file handles when the draft is opened, or when its mapped file is kept open: the
// system's reason, not a draft "cut short". In a child process of its own, which alone lowers
// its limit of open files.
TEST(DraftOpening, RunningOutOfFileHandlesGivesTheSystemsReason) {
  test::TempFolder folder;
  folder.writeFile("draft/draft_content.json", draftOf("一句话", 5000));  // mapped: open and dup
  const std::string draft = folder.text() + "draft";
  for (const int handlesLeft : {0, 1}) {
    SCOPED_TRACE(testing::Message() << handlesLeft << " handles left");
    int said[2];
    ASSERT_EQ(pipe(said), 0);
    const pid_t child = fork();
    if (child == 0) {
      close(said[0]);
      // UBSan checks a virtual call's object through a pipe the first time it meets its type:
      // met here, while there are handles for it.
      JsonDocument document;
      document.load({});
      const int lowestFree = dup(0);
      close(lowestFree);
      const rlimit limit{static_cast<rlim_t>(lowestFree + handlesLeft),
                         static_cast<rlim_t>(lowestFree + handlesLeft)};
      if (setrlimit(RLIMIT_NOFILE, &limit) != 0) _exit(125);
      const DraftReading reading = readDraftFolder(draft, document);
      const std::string text = std::to_string(static_cast<int>(reading.outcome)) + ":" +
                               reading.reason;
      _exit(write(said[1], text.data(), text.size()) == static_cast<ssize_t>(text.size()) ? 0 : 1);
    }
    close(said[1]);
    std::string text;
    char buffer[256];
    for (ssize_t got; (got = read(said[0], buffer, sizeof buffer)) > 0;) text.append(buffer, got);
    close(said[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(text, std::to_string(static_cast<int>(DraftOutcome::unreadable)) + ":" +
                        systemMessage(EMFILE));
  }
}
#endif

}  // namespace
}  // namespace talvoren
