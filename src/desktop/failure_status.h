#pragma once

#include <exception>
#include <string>

namespace talvoren {

// Status part 0 after a step of the program failed with `failure` and was abandoned: what failed,
// in the program's words where it knows them (out of memory), else the exception's own text.
std::string failureStatusText(std::exception_ptr failure);

}  // namespace talvoren
