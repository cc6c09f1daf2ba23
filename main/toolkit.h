// SPDX-License-Identifier: MIT
// The toolkit names the test window is written in, mapped onto Qt Widgets.
//
// A form is a top-level widget, a label a static label and a button a push
// button. An edit field is a ByteLineEdit: a single-line editor drawn and
// edited like QLineEdit, whose text is the bytes the routines take.

#ifndef MAIN_TOOLKIT_H_
#define MAIN_TOOLKIT_H_

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "main/byte_line_edit.h"

using TForm = QWidget;
using TEdit = ByteLineEdit;
using TLabel = QLabel;
using TButton = QPushButton;

#endif  // MAIN_TOOLKIT_H_
