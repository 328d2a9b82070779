#pragma once

#include <windows.h>

#include <commctrl.h>

#include <atomic>
#include <utility>

#include "platform/owned_handle_win.h"

namespace talvoren::gui {

// One owner class per kind of window-ish handle (GDI objects, windows, accelerator tables): the
// handle is released exactly once, when its owner goes.
template <typename Traits>
class Owned {
 public:
  using Handle = typename Traits::Handle;

  Owned() = default;
  explicit Owned(Handle handle) : handle_(handle) { Traits::adopted(handle_); }
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  Owned(Owned&& other) noexcept : handle_(std::exchange(other.handle_, Handle{})) {}
  Owned& operator=(Owned&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, Handle{});
    }
    return *this;
  }
  ~Owned() { reset(); }

  Handle get() const { return handle_; }
  explicit operator bool() const { return Traits::valid(handle_); }
  void reset() {
    if (Traits::valid(handle_)) Traits::close(handle_);
    handle_ = Handle{};
  }
  // Forgets the handle without closing it, for handles that something else has already closed.
  void release() { handle_ = Handle{}; }

 private:
  Handle handle_{};
};

// GDI objects this program has created and not yet deleted. Wine does not count GDI objects per
// process (GetGuiResources answers 0 there), so the leak tests count ours.
inline std::atomic<int>& liveGdiObjects() {
  static std::atomic<int> count{0};
  return count;
}

inline void deleteGdiObject(HGDIOBJ object) {
  DeleteObject(object);
}
// An image list holds GDI bitmaps of its own: counted with them.
inline void destroyImageList(HIMAGELIST images) {
  ImageList_Destroy(images);
}

// Handles counted among this program's GDI objects, released by `destroy`.
template <typename T, auto destroy>
struct CountedGdiTraits {
  using Handle = T;
  static bool valid(T handle) { return handle != nullptr; }
  static void adopted(T handle) {
    if (handle) ++liveGdiObjects();
  }
  static void close(T handle) {
    destroy(handle);
    --liveGdiObjects();
  }
};

template <typename T>
using GdiTraits = CountedGdiTraits<T, deleteGdiObject>;

struct WindowTraits {
  using Handle = HWND;
  static bool valid(HWND handle) { return handle != nullptr; }
  static void adopted(HWND) {}
  static void close(HWND handle) {
    if (IsWindow(handle)) DestroyWindow(handle);
  }
};

struct AcceleratorTraits {
  using Handle = HACCEL;
  static bool valid(HACCEL handle) { return handle != nullptr; }
  static void adopted(HACCEL) {}
  static void close(HACCEL handle) { DestroyAcceleratorTable(handle); }
};

using OwnedFont = Owned<GdiTraits<HFONT>>;
using OwnedAccelerators = Owned<AcceleratorTraits>;
using OwnedBrush = Owned<GdiTraits<HBRUSH>>;
using OwnedImageList = Owned<CountedGdiTraits<HIMAGELIST, destroyImageList>>;
// Kernel handles have the one owner of platform/, here under the name the run time gives it.
using OwnedHandle = talvoren::OwnedHandle;
using OwnedWindow = Owned<WindowTraits>;

}  // namespace talvoren::gui
