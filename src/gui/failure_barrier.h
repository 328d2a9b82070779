#pragma once

#include <exception>
#include <functional>

namespace talvoren::gui {

// No exception leaves a window procedure, a control's subclass procedure or a worker thread of the
// program: each catches what its handlers throw and hands it here, and the program goes on.

// Shows a failure to the user; runs on the user-interface thread.
using FailureHandler = std::function<void(std::exception_ptr failure)>;
void setFailureHandler(FailureHandler handler);

// Hands `failure` to the handler, if one is set. Never throws: a handler that fails in turn is
// given up on.
void reportFailure(std::exception_ptr failure) noexcept;

}  // namespace talvoren::gui
