// SPDX-License-Identifier: MIT
#include "main/command_line.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "stringlib/version.h"

namespace {

// Answers the help and version options with C stdio alone and hands back an exit status.
// AnswerInfoOptions scans the arguments in order, and the first one that Is matches decides the
// text; Print writes it and supplies the status.
constexpr const char* kHelp =
    "Usage: string-library-test [options]\n"
    "Opens the window \"String Library Test\", for trying the stringlib\n"
    "routines by hand on five sample strings.\n"
    "\n"
    "Options:\n"
    "  -h, --help     Displays help on commandline options.\n"
    "  -v, --version  Displays version information.\n"
    "\n"
    "Qt's own options, such as -platform <name>, are passed on to Qt.\n";

bool Is(const char* arg, const char* short_form, const char* long_form) {
  return std::strcmp(arg, short_form) == 0 || std::strcmp(arg, long_form) == 0;
}

int Print(const std::string& text) {
  // A write error may show only when the buffer is flushed, so the flush must succeed too.
  if (std::fputs(text.c_str(), stdout) == EOF || std::fflush(stdout) != 0) {
    std::fprintf(stderr,
                 "string-library-test: cannot write to standard "
                 "output\n");
    return 1;
  }
  return 0;
}

}  // namespace

std::optional<int> AnswerInfoOptions(int argc, const char* const* argv) {
  for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
    // Scanning ends here, so "-- --help" prints nothing.
    if (std::strcmp(argv[i], "--") == 0) break;
    if (Is(argv[i], "-h", "--help")) return Print(kHelp);
    if (Is(argv[i], "-v", "--version")) {
      return Print(std::string("string-library-test ") + STRINGLIB_VERSION +
                   "\n");
    }
  }
  return std::nullopt;
}
