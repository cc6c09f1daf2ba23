// SPDX-License-Identifier: MIT
// The options the program answers without opening its window.

#ifndef MAIN_COMMAND_LINE_H_
#define MAIN_COMMAND_LINE_H_

#include <optional>

// Answers --help (or -h) and --version (or -v), the first of them given,
// as QCommandLineParser would: the text goes to standard output and the
// result is the program's exit status, 0 (1 when the text could not be
// written). Returns std::nullopt when neither is given, so that the window
// opens; every other argument, Qt's own options included, is left for
// QApplication. Needs no display and no application object: call it first.
std::optional<int> AnswerInfoOptions(int argc, const char* const* argv);

#endif  // MAIN_COMMAND_LINE_H_
