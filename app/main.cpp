// SPDX-License-Identifier: MIT
// string-library-test: the test window of the string library.

#include "main/application.h"
#include "main/frmstr.h"

int main(int argc, char* argv[]) {
  const auto application = OpenApplication(argc, argv);
  if (!application) return 1;
  TfrmStr frmStr;
  frmStr.show();
  return application->exec();
}
