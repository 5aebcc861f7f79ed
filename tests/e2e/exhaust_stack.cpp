// Preloaded into the game (LD_PRELOAD) by the end-to-end tests: once the
// game reads its first key from the terminal (standard input), it recurses
// until the stack is exhausted, as a runaway recursion would, and crashes
// with no stack left to handle the crash on.
#include <dlfcn.h>
#include <unistd.h>

#include <climits>

namespace {

// A kilobyte of the stack a call, kept so that the calls cannot be made a
// loop; returns only if the stack never runs out.
[[gnu::noinline]] int exhaustStack(int depth) {
  volatile char room[1024];
  room[0] = static_cast<char>(depth);
  if (depth == INT_MAX) return room[0];
  return exhaustStack(depth + 1) + room[0];
}

}  // namespace

extern "C" ssize_t read(int fd, void* buffer, size_t count) {
  using Read = ssize_t (*)(int, void*, size_t);
  static Read next = reinterpret_cast<Read>(dlsym(RTLD_NEXT, "read"));
  ssize_t got = next(fd, buffer, count);
  if (fd == 0 && got > 0) exhaustStack(0);
  return got;
}
