// SPDX-License-Identifier: MIT
// Creating the application object, or saying plainly why there is none.

#ifndef MAIN_APPLICATION_H_
#define MAIN_APPLICATION_H_

#include <QApplication>

#include <memory>

// Creates the program's QApplication. Where no display can be reached (no
// DISPLAY, a display that does not answer, a window-system plugin that
// fails) it prints one line saying so to stderr instead of Qt's crash
// report, and ends the program with status 1; where the environment names
// no display at all it returns nullptr after printing that line, without
// loading the window system. `argc` and `argv` must outlive the object.
std::unique_ptr<QApplication> OpenApplication(int& argc, char** argv);

#endif  // MAIN_APPLICATION_H_
