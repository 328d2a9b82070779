#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "json/json_grammar.h"

namespace talvoren {

// The members of the last object a reader read from a list of alike objects, as they stand in
// the text. The editor writes the objects of a list alike, member for member, but for a few values
// (ids, times, contents): a member whose bytes are those of the same member of the object before
// is passed at once, for the scanner checked those bytes there already.
class SiblingMembers {
 public:
  struct Member {
    const char* start = nullptr;        // its name's opening quote
    std::size_t length = 0;             // up to the end of its value
    bool wanted = false;                // read by the reader: never passed unread
    std::size_t lastOfUnwantedRun = 0;  // the last of the run of unwanted members it stands in
  };

 private:
  friend class JsonScanner;
  // The object being read becomes the one before the next.
  void objectRead() {
    std::swap(previous_, current_);
    for (std::size_t k = previous_.size(); k-- > 0;) {
      const bool runGoesOn = k + 1 < previous_.size() && !previous_[k + 1].wanted;
      previous_[k].lastOfUnwantedRun = runGoesOn ? previous_[k + 1].lastOfUnwantedRun : k;
    }
  }

  std::vector<Member> previous_;  // the last object's, in order
  std::vector<Member> current_;   // the object being read
};

// Reads a JSON text in one pass, front to back, without building a tree: a reader asks for the
// values it wants and skips the rest, and every byte skipped is still checked against the grammar.
// Its tokens are the parser's (json_grammar.h, whose rules of a whole text it follows too): the
// same escapes, numbers and their values, literals, blanks, depth limit and end. It refuses one
// thing more, bytes inside strings that are not well-formed UTF-8, which the parser reads as
// U+FFFD: so a text read through whole is UTF-8, and a reader that falls back on the parser for
// what the scanner refuses learns where bytes were replaced. A text the parser refuses, the
// scanner refuses too, without saying why; the parser says.
//
// Each call reads one value at the cursor; after a failed call the scanner is done with the text
// (failed() stays true and every further call fails).
class JsonScanner {
 public:
  static constexpr int kMaxDepth = json_grammar::kMaxDepth;

  explicit JsonScanner(std::string_view text);

  bool failed() const { return failed_; }
  // After the top-level value: true when only white space follows and nothing failed.
  bool finish();

  enum class Kind { object, array, string, number, literal, none };
  // The kind of the value at the cursor, from its first byte; none at a fault or the end.
  Kind peek();
  // Whether the value at the cursor is null; if so it is read.
  bool readNull();
  bool readBoolean(bool& out);

  bool skipValue();
  bool readString(std::string& out);
  bool readNumber(double& out);

  // Reads an object, calling onMember(k) for each member named wanted[k] with the cursor on its
  // value; the callback must read or skip that value and return its success. The other members
  // it steps over in its own loop, checked as skipValue checks them: readers want a few members
  // of objects that have many.
  template <typename OnMember>
  bool readMembers(std::initializer_list<std::string_view> wanted, OnMember&& onMember);
  // The same for one of a list of alike objects, whose siblings' members the reader keeps in
  // `siblings` from one object to the next.
  template <typename OnMember>
  bool readMembers(std::initializer_list<std::string_view> wanted, OnMember&& onMember,
                   SiblingMembers& siblings);
  // Reads an array, calling onElement() for each element with the cursor on it; the callback
  // must read or skip it and return its success.
  template <typename OnElement>
  bool readArray(OnElement&& onElement);

 private:
  // The one loop over an object's members behind both readMembers: the callback comes as a plain
  // pointer and a function that calls it, so that the loop is compiled once, not per callback.
  using CallOnMember = bool (*)(void* onMember, std::size_t k);
  bool readObjectMembers(std::initializer_list<std::string_view> wanted, void* onMember,
                         CallOnMember call, SiblingMembers* siblings);
  template <typename OnMember>
  static bool callOnMember(void* onMember, std::size_t k) {
    return (*static_cast<OnMember*>(onMember))(k);
  }
  // The name of the member at `p`, and `p` past its colon and the blanks around it: a view of the
  // text, or of `decoded` for a name with escapes.
  bool readMemberName(const char*& p, std::string& decoded, std::string_view& name);
  // Passes the members from the `k`th on that stand at `p` byte for byte as in the object before,
  // up to its next wanted member, and records them; gives how many it passed.
  std::size_t passAlikeMembers(SiblingMembers& siblings, std::size_t k, const char*& p);
  bool fail() {
    failed_ = true;
    return false;
  }
  void skipBlanks();

  TALVOREN_ALWAYS_INLINE bool consume(char c) {
    if (p_ < end_ && *p_ == c) {
      ++p_;
      return true;
    }
    return false;
  }
  bool skipNumber(const char*& start);
  bool skipContainer();
  bool skipScalar();
  bool enter();
  void leave() { --depth_; }

  const char* p_;
  const char* end_;
  int depth_ = 0;
  char closers_[kMaxDepth + 1];  // skipContainer's: the closing bracket of each depth it opened
  bool failed_ = false;
};

template <typename OnMember>
bool JsonScanner::readMembers(std::initializer_list<std::string_view> wanted, OnMember&& onMember) {
  using Callback = std::remove_reference_t<OnMember>;
  return readObjectMembers(wanted, const_cast<void*>(static_cast<const void*>(&onMember)),
                           &callOnMember<Callback>, nullptr);
}

template <typename OnMember>
bool JsonScanner::readMembers(std::initializer_list<std::string_view> wanted, OnMember&& onMember,
                              SiblingMembers& siblings) {
  using Callback = std::remove_reference_t<OnMember>;
  return readObjectMembers(wanted, const_cast<void*>(static_cast<const void*>(&onMember)),
                           &callOnMember<Callback>, &siblings);
}

template <typename OnElement>
bool JsonScanner::readArray(OnElement&& onElement) {
  if (!consume('[') || !enter()) return fail();
  skipBlanks();
  if (consume(']')) {
    leave();
    return true;
  }
  for (;;) {
    if (!onElement() || failed_) return fail();
    skipBlanks();
    if (consume(',')) {
      skipBlanks();
      continue;
    }
    if (!consume(']')) return fail();
    leave();
    return true;
  }
}

}  // namespace talvoren
