#include "platform/window/ending_signals.h"

#include <SDL_events.h>
#include <dirent.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "platform/core/ending_signal_list.h"

namespace kez {

namespace {

// What the watcher shares with the game's thread.
std::atomic<int> taken{0};
std::atomic<bool> asking{false};
std::mutex wakeLock;  // held while the watcher wakes through SDL, and to stop it
bool sdlWakes = false;

// The ending signals and the real-time ones, whose default action ends the
// program too.
sigset_t endingSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : endingSignals) sigaddset(&set, signal);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) sigaddset(&set, signal);
  return set;
}

// The parent process id in a /proc/PID/stat line: the fourth field, after
// the name in parentheses (which may hold blanks).
long parentInStat(const char* path) {
  std::FILE* file = std::fopen(path, "r");
  if (file == nullptr) return -1;
  char line[512];
  size_t n = std::fread(line, 1, sizeof line - 1, file);
  std::fclose(file);
  line[n] = '\0';
  const char* close = nullptr;
  for (const char* c = line; *c != '\0'; ++c) {
    if (*c == ')') close = c;
  }
  char state = 0;
  long parent = -1;
  if (close == nullptr || std::sscanf(close + 1, " %c %ld", &state, &parent) != 2) return -1;
  return parent;
}

// Ends every child process of the program: the message box SDL shows from a
// child of its own, which holds the ending signals as its parent did.
void endChildren() {
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return;
  long self = getpid();
  while (dirent* entry = readdir(proc)) {
    char* end = nullptr;
    long pid = std::strtol(entry->d_name, &end, 10);
    if (pid <= 0 || *end != '\0') continue;
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%ld/stat", pid);
    if (parentInStat(path) == self) kill(static_cast<pid_t>(pid), SIGKILL);
  }
  closedir(proc);
}

// Wakes the game's event wait, where SDL is up; on a thread of its own, as
// SDL's wake-up may wait on a display that does not answer.
void wakeTheGame() {
  std::thread([] {
    std::lock_guard<std::mutex> hold(wakeLock);
    if (!sdlWakes) return;
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    SDL_PushEvent(&event);
  }).detach();
}

void watch(sigset_t set) {
  int signal = 0;
  while (sigwait(&set, &signal) != 0) {
  }
  taken = signal;
  if (asking) endChildren();
  wakeTheGame();
  std::this_thread::sleep_for(std::chrono::milliseconds(endingDeadlineMilliseconds));
  if (asking) endChildren();
  endBySignal(signal);
}

}  // namespace

void watchEndingSignals() {
  static std::once_flag started;
  std::call_once(started, [] {
    sigset_t set = endingSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    std::thread(watch, set).detach();
  });
}

void wakeThroughSdl(bool may) {
  std::lock_guard<std::mutex> hold(wakeLock);
  sdlWakes = may;
}

int endingSignalTaken() { return taken; }

void askingAside(bool now) { asking = now; }

void endBySignal(int signal) {
  std::signal(signal, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  std::raise(signal);
  _exit(128 + signal);
}

}  // namespace kez
