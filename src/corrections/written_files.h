#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/file_write.h"

namespace talvoren {

// The record of the files the program wrote, kept beside config.ini across runs: where, the size,
// the time and a digest of the bytes. A save the user did not ask for at that moment replaces a
// file only where it still holds what the program wrote there; a file the program has no record
// of, or one changed since, holds someone's work. Safe to share between threads.

// What stands at a path, seen by a save about to write `bytes` there.
enum class FileStanding {
  missing,       // nothing yet
  sameBytes,     // the bytes that would be written anyway
  asWritten,     // exactly what the program last wrote there
  changedSince,  // the program wrote it, and it has been changed since
  notOurs,       // the program has no record of writing it (written by hand, or before the record)
  unreadable,    // there, but cannot be read: the write will say why it fails
};

class WrittenFiles {
 public:
  // The record in the file at `recordPath`; an empty path, like a lost or broken record, keeps
  // nothing, so every existing file counts as not the program's (the safe side).
  explicit WrittenFiles(std::string recordPath = {});
  WrittenFiles(const WrittenFiles&) = delete;
  WrittenFiles& operator=(const WrittenFiles&) = delete;

  FileStanding standing(const std::string& path, std::string_view bytes) const;
  void noteWritten(const std::string& path, std::string_view bytes);
  // Whether the program wrote a file at `path`, whatever it holds now.
  bool wrote(const std::string& path) const;
  // Writes the record in one step, the last kKeptFiles files written at the most.
  FileWriteResult store();

  static constexpr std::size_t kKeptFiles = 10000;

 private:
  struct Entry {
    std::string path;
    uint64_t size = 0;
    int64_t time = 0;
    uint64_t digest = 0;
    uint64_t order = 0;  // when it was written, among the entries
  };
  void load();
  std::string recordText() const;

  std::string recordPath_;
  mutable std::mutex mutex_;
  std::unordered_map<std::string, Entry> entries_;
  uint64_t nextOrder_ = 0;
};

// A digest of a file's bytes that is the same on every system and in every run.
uint64_t bytesDigest(std::string_view bytes);
// A digest as 16 hexadecimal digits.
std::string digestText(uint64_t digest);

// The record's file beside the settings file at `settingsPath`.
std::string writtenFilesRecordBeside(const std::string& settingsPath);

}  // namespace talvoren
