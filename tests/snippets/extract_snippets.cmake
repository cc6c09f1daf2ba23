# SPDX-License-Identifier: MIT
# cmake -DMARKDOWN=<file.md> -DOUTPUT=<file.cc> -DMODE=bodies|program
#       -P extract_snippets.cmake
#
# Writes the ```cpp blocks of a Markdown file into one C++ source, so that
# the test suite compiles and runs exactly what the page shows:
#
#   bodies   every block is the body of a function of its own; main() calls
#            them in order (docs/recipes.md). The file includes the headers
#            the page names, and asserts stay on in every build type.
#   program  the blocks, one after the other, are a whole program with its
#            own includes and main() (README.md).
#
# Each block is preceded by a #line directive, so that a compile error or a
# failed assert names the Markdown file and line. A page without any cpp
# block is an error: nothing would be checked.
cmake_minimum_required(VERSION 3.21)

foreach(var IN ITEMS MARKDOWN OUTPUT MODE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "extract_snippets.cmake: ${var} is not set")
  endif()
endforeach()

file(READ "${MARKDOWN}" text)
set(open_fence "```cpp\n")
set(close_fence "\n```\n")
string(LENGTH "${open_fence}" open_len)

set(blocks "")
set(count 0)
set(rest "${text}")
set(line 1)  # the line of the first character of `rest`
while(TRUE)
  string(FIND "${rest}" "${open_fence}" at)
  if(at EQUAL -1)
    break()
  endif()
  math(EXPR body_at "${at} + ${open_len}")
  string(SUBSTRING "${rest}" 0 ${body_at} before)
  string(REGEX MATCHALL "\n" newlines "${before}")
  list(LENGTH newlines n)
  math(EXPR line "${line} + ${n}")
  string(SUBSTRING "${rest}" ${body_at} -1 rest)
  string(FIND "${rest}" "${close_fence}" end)
  if(end EQUAL -1)
    message(FATAL_ERROR "${MARKDOWN}:${line}: a cpp block is not closed")
  endif()
  string(SUBSTRING "${rest}" 0 ${end} body)
  math(EXPR count "${count} + 1")
  set(directive "#line ${line} \"${MARKDOWN}\"")
  if(MODE STREQUAL "bodies")
    string(APPEND blocks
           "void Snippet${count}() {\n${directive}\n${body}\n}\n\n")
  else()
    string(APPEND blocks "${directive}\n${body}\n")
  endif()
  # Go on after the block, counting its lines.
  math(EXPR after "${end} + 1")
  string(SUBSTRING "${rest}" 0 ${after} inside)
  string(REGEX MATCHALL "\n" newlines "${inside}")
  list(LENGTH newlines n)
  math(EXPR line "${line} + ${n}")
  string(SUBSTRING "${rest}" ${after} -1 rest)
endwhile()

if(count EQUAL 0)
  message(FATAL_ERROR "${MARKDOWN} has no cpp block to check")
endif()

set(source "// Generated from ${MARKDOWN} by extract_snippets.cmake; do not edit.\n")
if(MODE STREQUAL "bodies")
  string(APPEND source
         "#undef NDEBUG  // the snippets' asserts are their checks\n"
         "#include <stringlib/stringlib.h>\n\n"
         "#include <algorithm>\n#include <cassert>\n#include <cstdint>\n"
         "#include <cstdio>\n#include <map>\n#include <string>\n"
         "#include <string_view>\n#include <vector>\n\n"
         "namespace {\n\n${blocks}}  // namespace\n\nint main() {\n")
  foreach(i RANGE 1 ${count})
    string(APPEND source "  Snippet${i}();\n")
  endforeach()
  string(APPEND source
         "  std::printf(\"${count} snippets of ${MARKDOWN} ran\\n\");\n"
         "  return 0;\n}\n")
else()
  string(APPEND source "#undef NDEBUG  // the snippets' asserts are their checks\n"
         "${blocks}")
endif()

# Rewritten only when it changes, so that an unchanged page rebuilds nothing.
set(old "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL source)
  file(WRITE "${OUTPUT}" "${source}")
endif()
