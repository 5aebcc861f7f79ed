// What the installed programs answer on their command line before they
// start: --help and --version are answered and the program ends; any other
// argument is refused with a pointer to --help.
#pragma once

#include <string>

namespace kez {

// The version line a program prints for --version: "kez 1.0".
std::string versionLine(const std::string& program);

// Answers the command line of a program that takes no arguments but --help
// and --version. Returns -1 when there are none and the program goes on;
// otherwise the status to end it with, the answer printed.
int answerCommandLine(int argc, char** argv, const std::string& program, const std::string& help);

}  // namespace kez
