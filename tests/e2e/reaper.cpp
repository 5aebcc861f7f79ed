// Runs a command as a subreaper (PR_SET_CHILD_SUBREAPER): whatever it starts
// that outlives it comes to this process instead of init, so that what the
// command left running can be named and ended.
//
//   kez_reaper PIDFILE REPORT COMMAND...
//
// Writes the command's pid to PIDFILE and waits for it to end; gives what it
// left behind a second to go, then writes to REPORT "left running: none" or
// "left running: 123 dbus-launch, 124 dbus-daemon", and ends those (SIGTERM,
// a second later SIGKILL). Exits with the command's status, or 128 and the
// signal that ended it.
#include <dirent.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The processes whose parent is this one, zombies reaped on the way.
std::vector<pid_t> children() {
  while (waitpid(-1, nullptr, WNOHANG) > 0) {
  }
  std::vector<pid_t> found;
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return found;
  std::string self = std::to_string(getpid());
  while (dirent* entry = readdir(proc)) {
    pid_t pid = static_cast<pid_t>(std::atol(entry->d_name));
    if (pid <= 0) continue;
    std::ifstream file(std::string("/proc/") + entry->d_name + "/stat");
    std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::size_t close = stat.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    long parent = 0;
    if (std::sscanf(stat.c_str() + close + 1, " %c %ld", &state, &parent) != 2) continue;
    if (std::to_string(parent) == self && state != 'Z') found.push_back(pid);
  }
  closedir(proc);
  return found;
}

std::string nameOf(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/comm");
  std::string name;
  std::getline(file, name);
  return name;
}

// Waits up to `milliseconds` for the children to go; those left.
std::vector<pid_t> childrenAfter(int milliseconds) {
  std::vector<pid_t> left = children();
  for (int waited = 0; !left.empty() && waited < milliseconds; waited += 20) {
    ::usleep(20000);
    left = children();
  }
  return left;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: kez_reaper PIDFILE REPORT COMMAND...\n");
    return 2;
  }
  if (prctl(PR_SET_CHILD_SUBREAPER, 1) != 0) {
    std::perror("kez_reaper: PR_SET_CHILD_SUBREAPER");
    return 2;
  }
  pid_t command = fork();
  if (command < 0) return 2;
  if (command == 0) {
    execvp(argv[3], argv + 3);
    std::perror("kez_reaper: exec");
    _exit(127);
  }
  if (FILE* pidFile = std::fopen(argv[1], "w")) {
    std::fprintf(pidFile, "%d\n", command);
    std::fclose(pidFile);
  }
  int status = 0;
  while (waitpid(command, &status, 0) < 0) {
  }
  std::vector<pid_t> left = childrenAfter(1000);
  std::string report = "left running:";
  for (pid_t pid : left) {
    report += (report.back() == ':' ? " " : ", ") + std::to_string(pid) + " " + nameOf(pid);
  }
  if (left.empty()) report += " none";
  if (FILE* out = std::fopen(argv[2], "w")) {
    std::fprintf(out, "%s\n", report.c_str());
    std::fclose(out);
  }
  for (pid_t pid : left) kill(pid, SIGTERM);
  for (pid_t pid : childrenAfter(1000)) kill(pid, SIGKILL);
  childrenAfter(1000);
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}
