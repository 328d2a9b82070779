#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace talvoren {

// A file we wrote may since hold the user's corrections. A save the user did not ask for at that
// moment (after a draft is read, on the timer, in a batch) replaces such a file only where that
// loses nothing of theirs.

// The files one table's saves wrote, each with a digest of the bytes last written there: a file
// that still holds those bytes was last written from this very table.
class TableWrites {
 public:
  void noteWritten(const std::string& path, std::string_view bytes);
  bool lastWrote(const std::string& path, std::string_view bytes) const;
  // A new table (another draft, or the same one read again) starts with no files of its own.
  void clear() { digests_.clear(); }

 private:
  struct Digest {
    std::size_t size = 0;
    std::size_t hash = 0;
    bool operator==(const Digest&) const = default;
  };
  static Digest digestOf(std::string_view bytes);
  std::unordered_map<std::string, Digest> digests_;
};

// How a save came about: whether the user asked for it at that moment (Save, Save As) or not
// (after a draft is read, on the timer, in a batch), the draft file its rows were read from, and
// the table's own writes, consulted and noted (none for a batch, which reads each draft afresh).
struct SaveOrigin {
  bool unasked = false;
  std::string draftFile;
  TableWrites* tableWrites = nullptr;
};

// Whether a save may put `bytes` in place of the file at `path`. One the user asked for may; an
// unasked one when there is no file; when it holds those bytes already; when it is older than the
// draft file (the draft changed since it was written); or when it still holds what this table
// last wrote there. A draft file whose time cannot be read is never taken as newer.
bool saveMayReplace(const std::string& path, std::string_view bytes, const SaveOrigin& origin);

}  // namespace talvoren
