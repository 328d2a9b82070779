#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "json/json_scanner.h"
#include "json/json_view.h"

namespace talvoren {

// The scanner's reading calls (json_scanner.h) over a loaded tree, so that one set of reading
// rules, written once against those calls, reads a text through the scanner and a tree through
// this reader alike. The tree is well-formed already: no call fails for a fault of the text. A
// member that repeats stands once in the tree, with its last value, as a scanner's reader that
// reads each copy over the last ends with it.
class JsonTreeReader {
 public:
  using Kind = JsonScanner::Kind;

  // From the view's root; Kind::none when the view holds nothing.
  explicit JsonTreeReader(const JsonView& view);

  bool failed() const { return false; }
  bool finish() { return true; }

  // A hole of an array, as an edit may leave, is of kind none: it reads as nothing.
  Kind peek() const;
  bool readNull();
  bool readBoolean(bool& out);
  bool skipValue() { return true; }
  bool readString(std::string& out);
  bool readNumber(double& out);

  // Calls onMember(k) for each member named wanted[k], in the order of the text, with the cursor
  // on its value. The siblings are the scanner's; the tree needs none.
  template <typename OnMember>
  bool readMembers(std::initializer_list<std::string_view> wanted, OnMember&& onMember,
                   SiblingMembers& = noSiblings()) {
    using Callback = std::remove_reference_t<OnMember>;
    return readObjectMembers(
        wanted, const_cast<void*>(static_cast<const void*>(&onMember)),
        [](void* callback, std::size_t k) { return (*static_cast<Callback*>(callback))(k); });
  }
  template <typename OnElement>
  bool readArray(OnElement&& onElement) {
    using Callback = std::remove_reference_t<OnElement>;
    return readArrayElements(
        const_cast<void*>(static_cast<const void*>(&onElement)),
        [](void* callback, std::size_t) { return (*static_cast<Callback*>(callback))(); });
  }

 private:
  using Call = bool (*)(void* callback, std::size_t k);
  static SiblingMembers& noSiblings();
  bool readObjectMembers(std::initializer_list<std::string_view> wanted, void* onMember, Call call);
  bool readArrayElements(void* onElement, Call call);

  std::shared_ptr<const JsonEngine> engine_;
  const JsonValue* at_ = nullptr;  // the value at the cursor; nullptr when there is none
};

}  // namespace talvoren
