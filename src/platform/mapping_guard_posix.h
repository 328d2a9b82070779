#pragma once

// For the POSIX half of file_view only.
//
// A file cut short by another process while we have it mapped raises SIGBUS when a page past its
// new end is touched, which would end the process. In a guarded mapping such a page is replaced by
// a page of zeros instead, and the mapping is marked as no longer intact. Faults anywhere else go
// on to whatever handled SIGBUS before.
#include <cstddef>

namespace talvoren {

// How many mappings can be guarded at once.
constexpr int kGuardedMappings = 64;

// Guards a mapping: its place in the guard's table, or -1 when the table is full or the guard
// could not be installed (the caller should then not keep the file mapped).
int guardMapping(const void* begin, std::size_t size);

// Frees the place of a mapping, before it is unmapped.
void unguardMapping(int slot);

// False once a page of the mapping was found past the end of its file.
bool mappingIntact(int slot);

}  // namespace talvoren
