// SPDX-License-Identifier: MIT
// string-library-test: the test window of the string library.

#include "main/application.h"
#include "main/command_line.h"
#include "main/frmstr.h"

int main(int argc, char* argv[]) {
  // --help and --version are answered before Qt starts: no display needed.
  if (const auto status = AnswerInfoOptions(argc, argv)) return *status;
  const auto application = OpenApplication(argc, argv);
  if (!application) return 1;
  TfrmStr frmStr;
  frmStr.show();
  return application->exec();
}
