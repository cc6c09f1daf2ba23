// SPDX-License-Identifier: MIT
// Compiled by a test with -Werror: an includer that defines STRINGLIB_API
// itself keeps its definition, with no redefinition warning.

#define STRINGLIB_API
#include "stringlib/stringlib.h"

#ifndef STRINGLIB_API
#error "the header undefined the includer's STRINGLIB_API"
#endif

static_assert(sizeof(stringlib::ChooseStr(true, "a", "b")) > 0);
