#pragma once

// For the Windows halves of platform/, for gui/ and app/, and for their tests.
#include <windows.h>

#include <utility>

namespace talvoren {

// The one owner of a kernel handle (a file, an event, a thread, a process, a waitable timer): the
// handle is closed exactly once, when its owner goes. Both null and INVALID_HANDLE_VALUE are no
// handle, as some calls fail with the one and some with the other.
class OwnedHandle {
 public:
  OwnedHandle() = default;
  explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;
  OwnedHandle(OwnedHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  OwnedHandle& operator=(OwnedHandle&& other) noexcept {
    if (this != &other) reset(std::exchange(other.handle_, nullptr));
    return *this;
  }
  ~OwnedHandle() { reset(); }

  HANDLE get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }
  // Closes the handle held, if any, and holds `handle` from then on.
  void reset(HANDLE handle = nullptr) {
    if (*this) CloseHandle(handle_);
    handle_ = handle;
  }
  // Forgets the handle without closing it, for a handle that something else has closed.
  void release() { handle_ = nullptr; }

 private:
  HANDLE handle_ = nullptr;
};

}  // namespace talvoren
