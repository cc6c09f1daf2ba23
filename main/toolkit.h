// SPDX-License-Identifier: MIT
// The toolkit names the test window is written in, mapped onto Qt Widgets.
//
// A form is a top-level widget, an edit field a single-line edit, a label a
// static label and a button a push button. Plain aliases keep every Qt
// operation available under its usual name.

#ifndef MAIN_TOOLKIT_H_
#define MAIN_TOOLKIT_H_

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

using TForm = QWidget;
using TEdit = QLineEdit;
using TLabel = QLabel;
using TButton = QPushButton;

#endif  // MAIN_TOOLKIT_H_
