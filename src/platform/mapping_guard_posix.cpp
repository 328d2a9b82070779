#include "platform/mapping_guard_posix.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>

namespace talvoren {
namespace {

struct Slot {
  std::atomic<bool> taken{false};
  std::atomic<std::uintptr_t> begin{0};  // 0 while the slot guards nothing
  std::atomic<std::uintptr_t> end{0};
  std::atomic<bool> intact{true};
};
static_assert(std::atomic<std::uintptr_t>::is_always_lock_free &&
                  std::atomic<bool>::is_always_lock_free,
              "the signal handler reads the table");

// A signal handler may take no lock, so the live mappings are a fixed table of atomics.
Slot slots[kGuardedMappings];
struct sigaction previous {};
std::uintptr_t pageSize = 0;  // sysconf is not safe in a signal handler: asked once beforehand

bool coverWithZeros(std::uintptr_t address) {
  void* page = reinterpret_cast<void*>(address & ~(pageSize - 1));
  return mmap(page, pageSize, PROT_READ, MAP_FIXED | MAP_PRIVATE | MAP_ANONYMOUS, -1, 0) !=
         MAP_FAILED;
}

// A signal sent by kill or raise has no faulting address: si_addr then holds other fields.
bool isFault(const siginfo_t* info) {
  return info->si_code == BUS_ADRERR || info->si_code == BUS_OBJERR;
}

// The signal was not ours: whoever handled it before gets it.
void passOn(int signal, siginfo_t* info, void* context) {
  if (previous.sa_flags & SA_SIGINFO) return previous.sa_sigaction(signal, info, context);
  if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
    return previous.sa_handler(signal);
  }
  // Otherwise, as if we had never been installed: a fault repeats once we return and ends the
  // process (the kernel does not let a fault be ignored); a signal sent by another process ends
  // it when raised again, or stays ignored.
  const bool fault = isFault(info);
  if (previous.sa_handler == SIG_IGN && !fault) return;
  sigaction(signal, &previous, nullptr);
  if (!fault) raise(signal);
}

Slot* slotHolding(std::uintptr_t address) {
  for (Slot& slot : slots) {
    const std::uintptr_t begin = slot.begin.load();
    if (begin != 0 && address >= begin && address < slot.end.load()) return &slot;
  }
  return nullptr;
}

void onBusError(int signal, siginfo_t* info, void* context) {
  const int savedErrno = errno;
  const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
  Slot* slot = isFault(info) ? slotHolding(address) : nullptr;
  // The read that faulted is tried again on return, and then finds zeros.
  if (slot && coverWithZeros(address)) {
    slot->intact.store(false);
  } else {
    passOn(signal, info, context);
  }
  errno = savedErrno;
}

bool install() {
  pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  struct sigaction ours {};
  ours.sa_sigaction = onBusError;
  ours.sa_flags = SA_SIGINFO;
  sigemptyset(&ours.sa_mask);
  return sigaction(SIGBUS, nullptr, &previous) == 0 && sigaction(SIGBUS, &ours, nullptr) == 0;
}

}  // namespace

int guardMapping(const void* begin, std::size_t size) {
  static const bool installed = install();
  if (!installed) return -1;
  for (int index = 0; index < kGuardedMappings; ++index) {
    Slot& slot = slots[index];
    bool taken = false;
    if (!slot.taken.compare_exchange_strong(taken, true)) continue;
    slot.intact.store(true);
    slot.end.store(reinterpret_cast<std::uintptr_t>(begin) + size);
    slot.begin.store(reinterpret_cast<std::uintptr_t>(begin));
    return index;
  }
  return -1;
}

void unguardMapping(int slot) {
  slots[slot].begin.store(0);
  slots[slot].taken.store(false);
}

bool mappingIntact(int slot) {
  return slots[slot].intact.load();
}

}  // namespace talvoren
