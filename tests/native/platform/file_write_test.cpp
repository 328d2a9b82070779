#include "platform/file_write.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>

#include "platform/owned_handle_win.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_bytes.h"
#include "temp_folder.h"
#ifndef _WIN32
#include "unprivileged_user.h"
#endif

namespace talvoren {
namespace {

using namespace std::string_literals;

TEST(WriteFileAtomically, WritesAndReplacesExactBytesFlushedOrNot) {
  test::TempFolder folder;
  const std::string path = folder.text() + "字幕 😀.srt";
  for (const FileFlush flush : {FileFlush::toDisk, FileFlush::byTheSystem}) {
    for (const std::string& bytes : {"\xEF\xBB\xBF"
                                     "1\r\n00:00:00,000 --> 00:00:01,000\r\n你好"s,
                                     "\0\xFF short"s, ""s}) {
      const FileWriteResult result = writeFileAtomically(path, bytes, flush);
      EXPECT_TRUE(result.ok) << result.reason;
      EXPECT_EQ(fileBytes(path), bytes);
      EXPECT_EQ(folder.names(), std::vector<std::string>{"字幕 😀.srt"});
    }
  }
}

TEST(WriteFileAtomically, FailureSaysWhyAndLeavesNothingBehind) {
  test::TempFolder folder;
  folder.writeFile("taken/inside", "x");
  struct Case {
    const char* what;
    std::string path;
  };
  for (const Case& c : {Case{"missing folder", folder.text() + "missing/a.txt"},
                        Case{"a folder stands there", folder.text() + "taken"}}) {
    const FileWriteResult result = writeFileAtomically(c.path, "bytes");
    EXPECT_FALSE(result.ok) << c.what;
    EXPECT_FALSE(result.reason.empty()) << c.what;
    EXPECT_EQ(folder.names(), std::vector<std::string>{"taken"}) << c.what;
    EXPECT_EQ(fileBytes(folder.text() + "taken/inside"), "x") << c.what;
  }
}

// The temporary file has a short name of its own: a target whose name has the most bytes a name
// may have (255 on the systems we build for) can still be written beside it.
TEST(WriteFileAtomically, TargetWithTheLongestNameIsWritten) {
  test::TempFolder folder;
  for (const std::size_t characters : {81, 82, 83}) {  // 243, 246 and 249 bytes, then ".srt"
    std::string name;
    for (std::size_t i = 0; i < characters; ++i) name += "字";
    name += ".srt";
    const FileWriteResult result = writeFileAtomically(folder.text() + name, "words");
    EXPECT_TRUE(result.ok) << name.size() << " bytes: " << result.reason;
    EXPECT_EQ(fileBytes(folder.text() + name), "words");
  }
  EXPECT_EQ(folder.names().size(), 3u) << "a temporary file was left behind";
}

#ifndef _WIN32
struct FileKind {
  bool link = false;
  mode_t type = 0;
  std::string linkTarget;  // for a link: what it holds
};

FileKind kindOf(const std::string& path) {
  FileKind kind;
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0) return kind;
  kind.link = S_ISLNK(status.st_mode);
  kind.type = status.st_mode & S_IFMT;
  if (kind.link) {
    std::string target(4096, '\0');
    target.resize(static_cast<std::size_t>(readlink(path.c_str(), target.data(), target.size())));
    kind.linkTarget = target;
  }
  return kind;
}

mode_t permissionsOf(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// Where the bytes go for each kind of target: a link's file is replaced and the link stays; a
// regular file keeps its permission bits; a FIFO, a device and a descriptor's file are written
// where they stand, without a temporary file or a rename over them.
TEST(WriteFileAtomically, EachKindOfTargetIsWrittenWhereItShould) {
  struct Case {
    const char* what;
    // Makes the target "out" in the folder; returns "" or why this system cannot have it.
    std::function<std::string(const test::TempFolder&)> make;
    std::string written;  // the file whose bytes are then checked, "" for none
    mode_t permissions;   // of the written file, 0 for not checked
  };
  const std::string bytes =
      "\xEF\xBB\xBF"
      "1\r\n00:00:00,000 --> 00:00:01,000\r\n你好";
  const Case cases[] = {
      {"a regular file keeps its rights",
       [](const test::TempFolder& t) {
         t.writeFile("out", "old");
         chmod((t.text() + "out").c_str(), 0640);
         return std::string();
       },
       "out", 0640},
      {"root writes a read-only file, as cp would, and it keeps its rights",
       [](const test::TempFolder& t) {
         t.writeFile("out", "old");
         chmod((t.text() + "out").c_str(), 0444);
         return geteuid() == 0 ? "" : "only root may write it";
       },
       "out", 0444},
      {"a relative link: its file is replaced, the link stays",
       [](const test::TempFolder& t) {
         t.writeFile("real.srt", "old");
         chmod((t.text() + "real.srt").c_str(), 0604);
         return symlink("real.srt", (t.text() + "out").c_str()) == 0 ? "" : "no link";
       },
       "real.srt", 0604},
      {"a chain of links into another folder",
       [](const test::TempFolder& t) {
         t.writeFile("sub/real.srt", "old");
         const bool made =
             symlink((t.text() + "sub/real.srt").c_str(), (t.text() + "middle").c_str()) == 0 &&
             symlink("middle", (t.text() + "out").c_str()) == 0;
         return made ? "" : "no link";
       },
       "sub/real.srt", 0},
      {"a link to nothing yet makes its file",
       [](const test::TempFolder& t) {
         t.makeFolder("sub");
         return symlink("sub/new.srt", (t.text() + "out").c_str()) == 0 ? "" : "no link";
       },
       "sub/new.srt", 0},
      {"a FIFO is written into",
       [](const test::TempFolder& t) {
         return mkfifo((t.text() + "out").c_str(), 0600) == 0 ? "" : "no FIFO";
       },
       "", 0},
      {"a character device is written into",
       [](const test::TempFolder& t) {
         // A device like the system's /dev/null, made here (root only).
         return mknod((t.text() + "out").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0
                    ? ""
                    : "making a device needs root";
       },
       "", 0},
      {"a link to a FIFO: the FIFO is written into, the link stays",
       [](const test::TempFolder& t) {
         const bool made = mkfifo((t.text() + "fifo").c_str(), 0600) == 0 &&
                           symlink("fifo", (t.text() + "out").c_str()) == 0;
         return made ? "" : "no FIFO";
       },
       "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempFolder folder;
    const std::string why = c.make(folder);
    if (!why.empty()) {
      std::cout << "[ SKIPPED  ] " << c.what << ": " << why << "\n";
      continue;
    }
    const std::string out = folder.text() + "out";
    const FileKind before = kindOf(out);
    const std::vector<std::string> namesBefore = folder.names();
    // A FIFO takes the bytes only while someone reads it.
    struct stat status {};
    const bool fifo = stat(out.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
    std::string readFromFifo;
    std::jthread reader;
    if (fifo) reader = std::jthread([&] { readFromFifo = fileBytes(out); });
    const FileWriteResult result = writeFileAtomically(out, bytes, FileFlush::byTheSystem);
    reader = {};
    EXPECT_TRUE(result.ok) << result.reason;
    const FileKind after = kindOf(out);
    EXPECT_EQ(after.link, before.link);
    EXPECT_EQ(after.type, before.type);
    EXPECT_EQ(after.linkTarget, before.linkTarget);
    if (fifo) {
      EXPECT_EQ(readFromFifo, bytes);
    }
    if (!c.written.empty()) {
      EXPECT_EQ(fileBytes(folder.text() + c.written), bytes);
      EXPECT_EQ(kindOf(folder.text() + c.written).type, mode_t{S_IFREG});
      if (c.permissions) {
        EXPECT_EQ(permissionsOf(folder.text() + c.written), c.permissions);
      }
    }
    EXPECT_EQ(folder.names(), namesBefore) << "a temporary file was left behind";
    if (std::filesystem::is_directory(folder.path() / "sub")) {
      for (const std::string& name : test::TempFolder::namesIn(folder.path() / "sub")) {
        EXPECT_EQ(name.rfind(".talvoren-", 0), std::string::npos) << name << " left behind";
      }
    }
  }
}

// What a user may not write is not replaced, though renaming over it needs only the folder's
// permission: the rule cp keeps. Shown as a user without root's rights, in a folder of that user's.
TEST(WriteFileAtomically, AFileTheUserMayNotWriteIsRefused) {
  const std::optional<test::UnprivilegedUser> user = test::unprivilegedUser();
  if (!user) GTEST_SKIP() << "no user without root's rights on this system (nobody)";
  struct Case {
    const char* what;
    mode_t mode;
    bool othersFile;  // owned by root rather than by the user
    bool written;
  };
  const Case cases[] = {
      {"the user's own file, read-only", 0444, false, false},
      {"the user's own file without any rights", 0000, false, false},
      {"another's file the user may only read", 0644, true, false},
      {"the user's own file, writable", 0644, false, true},
      {"another's file that all may write", 0666, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempFolder folder;
    ASSERT_EQ(chown(folder.path().c_str(), user->uid, user->gid), 0);
    const std::string file = folder.text() + "ro.srt";
    folder.writeFile("ro.srt", "old");
    if (!c.othersFile) {
      ASSERT_EQ(chown(file.c_str(), user->uid, user->gid), 0);
    }
    ASSERT_EQ(chmod(file.c_str(), c.mode), 0);
    const std::optional<std::string> outcome = test::runAs(*user, [&] {
      const FileWriteResult result = writeFileAtomically(file, "new");
      return result.ok ? std::string("ok") : result.reason;
    });
    ASSERT_TRUE(outcome.has_value()) << "the child could not become the user";
    EXPECT_EQ(*outcome, c.written ? "ok" : "Permission denied");
    EXPECT_EQ(fileBytes(file), c.written ? "new" : "old");
    if (!c.written) {
      EXPECT_EQ(permissionsOf(file), c.mode);
    }
    EXPECT_EQ(folder.names(), std::vector<std::string>{"ro.srt"});
  }
}

// In a sticky folder every user may write (/tmp, say), a link is followed only where the system
// itself would follow it: a link of the writer's own or of the folder's owner. Others' links are
// how a file outside the folder gets replaced by someone who planted the link. Made as root: the
// links and folders are given to "nobody" to stand for the other user.
TEST(WriteFileAtomically, LinksInSharedFoldersAreFollowedOnlyAsTheSystemWould) {
  const std::optional<test::UnprivilegedUser> nobody = test::unprivilegedUser();
  if (geteuid() != 0 || !nobody)
    GTEST_SKIP() << "needs root and a user nobody to stand for another";
  enum Who { root, other, third };
  const auto uidOf = [&](Who who) -> uid_t {
    return who == root ? 0 : who == other ? nobody->uid : 4242;
  };
  struct Case {
    const char* what;
    mode_t folderMode;
    Who folderOwner, linkOwner;
    bool followed;
  };
  const Case cases[] = {
      {"another's link in a shared sticky folder of root's", 01777, root, other, false},
      {"a third's link in a shared sticky folder of another's", 01777, other, third, false},
      {"the writer's own link there", 01777, other, root, true},
      {"the folder owner's link", 01777, other, other, true},
      {"another's link in a folder all may write, not sticky", 0777, root, other, true},
      {"another's link in a sticky folder only its owner writes", 01755, root, other, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempFolder folder;
    const std::string secret = folder.text() + "secret";
    folder.writeFile("secret", "root's own");
    chmod(secret.c_str(), 0600);
    const std::string shared = test::TempFolder::utf8(folder.makeFolder("shared"));
    ASSERT_EQ(chown(shared.c_str(), uidOf(c.folderOwner), uidOf(c.folderOwner)), 0);
    ASSERT_EQ(chmod(shared.c_str(), c.folderMode), 0);
    const std::string link = shared + "/out.srt";
    ASSERT_EQ(symlink(secret.c_str(), link.c_str()), 0);
    ASSERT_EQ(lchown(link.c_str(), uidOf(c.linkOwner), uidOf(c.linkOwner)), 0);
    const FileWriteResult result = writeFileAtomically(link, "planted");
    EXPECT_EQ(result.ok, c.followed) << result.reason;
    EXPECT_EQ(fileBytes(secret), c.followed ? "planted" : "root's own");
    EXPECT_TRUE(kindOf(link).link) << "the link was replaced";
    if (!c.followed) {
      EXPECT_NE(result.reason.find("not followed"), std::string::npos) << result.reason;
    }
  }
}

// A descriptor's name (/dev/fd/N, which /dev/stdout is for N = 1) takes the bytes through what
// is open: a pipe gets them, and a regular file open there is written, not replaced.
TEST(WriteFileAtomically, DescriptorNamesAreWrittenThroughTheOpenFile) {
  test::TempFolder folder;
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const std::string file = folder.text() + "held.srt";
  folder.writeFile("held.srt", "old bytes, longer than the new");
  const int held = open(file.c_str(), O_WRONLY);
  ASSERT_GE(held, 0);
  struct stat before {
  }, after{};
  fstat(held, &before);
  for (const int fd : {pipeEnds[1], held}) {
    const FileWriteResult result =
        writeFileAtomically("/dev/fd/" + std::to_string(fd), "new", FileFlush::byTheSystem);
    EXPECT_TRUE(result.ok) << result.reason;
  }
  close(pipeEnds[1]);
  char got[16] = {};
  EXPECT_EQ(read(pipeEnds[0], got, sizeof got), 3);
  EXPECT_STREQ(got, "new");
  close(pipeEnds[0]);
  EXPECT_EQ(fileBytes(file), "new");
  stat(file.c_str(), &after);
  EXPECT_EQ(after.st_ino, before.st_ino) << "the open file was replaced";
  close(held);
  EXPECT_EQ(folder.names(), std::vector<std::string>{"held.srt"});
}
#endif

#ifdef _WIN32
DWORD attributesOf(const std::filesystem::path& path) {
  return GetFileAttributesW(path.wstring().c_str());
}

// A symbolic link `name` to `target` in `folder`, where the system makes one: Wine's
// CreateSymbolicLinkW says it did and makes nothing (and a Unix link made by starting ln from
// here can leave the test process hanging at its end), so under Wine this part is not shown.
bool makeSymbolicLink(const std::filesystem::path& folder, const std::wstring& name,
                      const std::wstring& target) {
  const std::wstring link = (folder / name).wstring();
  constexpr DWORD kUnprivileged = 0x2;  // SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE
  CreateSymbolicLinkW(link.c_str(), (folder / target).wstring().c_str(), kUnprivileged);
  return attributesOf(link) != INVALID_FILE_ATTRIBUTES;
}

// The Save's rules where Windows has them: a device takes the bytes where it stands; a symbolic
// link is followed and stays a link; a replaced file keeps its attributes (hidden, say).
TEST(WriteFileAtomically, WindowsTargetsAreWrittenWhereTheyShould) {
  test::TempFolder folder;
  const std::wstring current = std::filesystem::current_path().wstring();
  SetCurrentDirectoryW(folder.path().wstring().c_str());
  const FileWriteResult toDevice = writeFileAtomically("NUL", "bytes");
  SetCurrentDirectoryW(current.c_str());
  EXPECT_TRUE(toDevice.ok) << toDevice.reason;
  EXPECT_EQ(folder.names(), std::vector<std::string>{}) << "a file beside the device";

  const auto hidden = folder.writeFile("hidden.srt", "old");
  ASSERT_TRUE(SetFileAttributesW(hidden.wstring().c_str(), FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(writeFileAtomically(test::TempFolder::utf8(hidden), "new").ok);
  EXPECT_EQ(fileBytes(test::TempFolder::utf8(hidden)), "new");
  EXPECT_TRUE(attributesOf(hidden) & FILE_ATTRIBUTE_HIDDEN);

  const auto plain = folder.writeFile("plain.srt", "old");
  ASSERT_TRUE(writeFileAtomically(test::TempFolder::utf8(plain), "new").ok);
  EXPECT_FALSE(attributesOf(plain) & FILE_ATTRIBUTE_HIDDEN) << "the temporary file's attribute";

  const auto real = folder.writeFile("real.srt", "old");
  const auto link = folder.path() / "link.srt";
  if (!makeSymbolicLink(folder.path(), L"link.srt", L"real.srt")) {
    std::cout << "[ SKIPPED  ] links: this system makes none here\n";
  } else {
    const FileWriteResult result = writeFileAtomically(test::TempFolder::utf8(link), "new");
    EXPECT_TRUE(result.ok) << result.reason;
    // Had the link been replaced, its file would still hold the old bytes.
    EXPECT_EQ(fileBytes(test::TempFolder::utf8(real)), "new") << "the link was replaced";
    EXPECT_EQ(fileBytes(test::TempFolder::utf8(link)), "new");
  }
  for (const std::string& name : folder.names()) {
    EXPECT_EQ(name.rfind(".talvoren-", 0), std::string::npos) << name << " left behind";
  }
}

#endif

#ifdef _WIN32
// A file with the read-only attribute is the user's word that it stays as it is: refused, in the
// extractor and in the program's saves alike. (Wine would let the rename replace it.)
TEST(WriteFileAtomically, AReadOnlyFileIsRefused) {
  test::TempFolder folder;
  const auto file = folder.writeFile("ro.srt", "old");
  ASSERT_TRUE(SetFileAttributesW(file.wstring().c_str(), FILE_ATTRIBUTE_READONLY));
  const FileWriteResult result = writeFileAtomically(test::TempFolder::utf8(file), "new");
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.reason.empty());
  EXPECT_EQ(fileBytes(test::TempFolder::utf8(file)), "old");
  EXPECT_TRUE(attributesOf(file) & FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(folder.names(), std::vector<std::string>{"ro.srt"});
  SetFileAttributesW(file.wstring().c_str(), FILE_ATTRIBUTE_NORMAL);
}

// The temporary names a write would take next: each name once made, by the probe.
std::vector<std::string> probedTemporaries;
void noteTemporary(const char* path) {
  probedTemporaries.push_back(path);
}

// A temporary file's name that another file holds already (left by a crash, or by an earlier
// process that had this one's id) is passed over: the save goes on under another name, and the
// file that held the name is left as it was.
TEST(WriteFileAtomically, ATakenTemporaryNameIsPassedOver) {
  test::TempFolder folder;
  const std::string target = folder.text() + "out.srt";
  probedTemporaries.clear();
  setTemporaryFileProbe(noteTemporary);
  ASSERT_TRUE(writeFileAtomically(target, "first").ok);
  ASSERT_EQ(probedTemporaries.size(), 1u);
  // The names are the process's id and a count: the next few are made before the next write.
  const std::string used = probedTemporaries.front();
  const std::string usedName = used.substr(used.find_last_of("\\/") + 1);
  const std::size_t dash = usedName.rfind('-'), dot = usedName.rfind('.');
  const unsigned count =
      static_cast<unsigned>(std::stoul(usedName.substr(dash + 1, dot - dash - 1)));
  std::vector<std::string> leftovers;
  for (unsigned next = count + 1; next <= count + 5; ++next) {
    const std::string name = usedName.substr(0, dash + 1) + std::to_string(next) + ".tmp";
    folder.writeFile(name, "a leftover");
    leftovers.push_back(name);
  }
  probedTemporaries.clear();
  const FileWriteResult result = writeFileAtomically(target, "second");
  setTemporaryFileProbe(nullptr);
  EXPECT_TRUE(result.ok) << result.reason;
  EXPECT_EQ(fileBytes(target), "second");
  ASSERT_EQ(probedTemporaries.size(), 1u);
  for (const std::string& name : leftovers) {
    EXPECT_EQ(fileBytes(folder.text() + name), "a leftover") << name;
  }
  std::vector<std::string> expected = leftovers;
  expected.push_back("out.srt");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(folder.names(), expected);
}
#endif

#ifdef _WIN32
// Another program holding the old file open without sharing deletion: the replace fails, and
// the old file keeps its bytes.
TEST(WriteFileAtomically, FileHeldOpenByAnotherKeepsItsBytes) {
  test::TempFolder folder;
  const auto old = folder.writeFile("held.txt", "old bytes");
  OwnedHandle holder(CreateFileW(old.wstring().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(holder);
  const FileWriteResult result = writeFileAtomically(test::TempFolder::utf8(old), "new bytes");
  holder.reset();
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.reason.empty());
  EXPECT_EQ(fileBytes(test::TempFolder::utf8(old)), "old bytes");
  EXPECT_EQ(folder.names(), std::vector<std::string>{"held.txt"});
}
#endif

TEST(CreateFolder, CreatesOnceAndAcceptsAnExistingFolder) {
  test::TempFolder folder;
  const std::string path = folder.text() + "字幕保存";
  EXPECT_FALSE(folderExists(path));
  EXPECT_TRUE(createFolder(path));
  EXPECT_TRUE(folderExists(path));
  EXPECT_TRUE(createFolder(path));
  EXPECT_FALSE(createFolder(folder.text() + "missing/inner"));
  folder.writeFile("file", "x");
  EXPECT_FALSE(folderExists(folder.text() + "file"));
}

}  // namespace
}  // namespace talvoren
