// SPDX-License-Identifier: MIT
// Compiled by a test with -Werror: the header's own STRINGLIB_API is gone
// after the header, so it cannot clash with a later definition.

#include "stringlib/stringlib.h"

#ifdef STRINGLIB_API
#error "STRINGLIB_API leaks out of the header"
#endif

#define STRINGLIB_API
static_assert(sizeof(stringlib::Len("a")) > 0);
