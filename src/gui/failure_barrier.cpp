/*
 * Holds one process-wide failure handler in a function-local static and passes failures to it,
 * swallowing anything the handler throws.
 */
#include "gui/failure_barrier.h"

namespace talvoren::gui {
namespace {

FailureHandler& handler() {
  static FailureHandler instance;
  return instance;
}

}  // namespace

void setFailureHandler(FailureHandler handler) {
  gui::handler() = std::move(handler);
}

void reportFailure(std::exception_ptr failure) noexcept {
  try {
    if (handler()) handler()(failure);
  } catch (...) {
  }
}

}  // namespace talvoren::gui
