#include "command_line.h"

#include <cstdio>

namespace kez {

// The program's name and the project's version, given by the build.
std::string versionLine(const std::string& program) { return program + " " + KEZ_VERSION + "\n"; }

// One argument, --help (or -h) or --version, is answered; with more, the
// first that is not one of them (or the second) is the one refused.
int answerCommandLine(int argc, char** argv, const std::string& program, const std::string& help) {
  if (argc < 2) return -1;
  std::string argument = argv[1];
  if (argc == 2 && (argument == "--help" || argument == "-h")) {
    std::fputs(help.c_str(), stdout);
    return 0;
  }
  if (argc == 2 && argument == "--version") {
    std::fputs(versionLine(program).c_str(), stdout);
    return 0;
  }
  if (argc > 2 && (argument == "--help" || argument == "-h" || argument == "--version")) {
    argument = argv[2];
  }
  std::fprintf(stderr, "%s: unknown argument '%s' (see %s --help)\n", program.c_str(),
               argument.c_str(), program.c_str());
  return 2;
}

}  // namespace kez
