# SPDX-License-Identifier: MIT
# The HTML reference of stringlib/stringlib.h, made by Doxygen:
#
#   cmake --build <dir> --target docs     # writes <dir>/docs/html/index.html
#
# Grouped as the header's manual is, with every routine's contract and
# example. Doxygen reads the header through docs/reference/header_filter.awk
# (awk is part of every Debian system). With STRINGLIB_WARNINGS_AS_ERRORS a
# Doxygen warning fails the build. The target is not part of `all`.
find_program(STRINGLIB_AWK NAMES awk mawk gawk REQUIRED)
mark_as_advanced(STRINGLIB_AWK)

set(STRINGLIB_DOCS_DIR "${PROJECT_BINARY_DIR}/docs")
if(STRINGLIB_WARNINGS_AS_ERRORS)
  set(STRINGLIB_DOCS_WARN_AS_ERROR FAIL_ON_WARNINGS)
else()
  set(STRINGLIB_DOCS_WARN_AS_ERROR NO)
endif()
configure_file("${PROJECT_SOURCE_DIR}/docs/reference/Doxyfile.in"
               "${STRINGLIB_DOCS_DIR}/Doxyfile" @ONLY)

add_custom_command(
  OUTPUT "${STRINGLIB_DOCS_DIR}/html/index.html"
         "${STRINGLIB_DOCS_DIR}/xml/index.xml"
  # A fresh output each time: pages of routines that went away do not stay.
  COMMAND "${CMAKE_COMMAND}" -E rm -rf "${STRINGLIB_DOCS_DIR}/html"
          "${STRINGLIB_DOCS_DIR}/xml"
  COMMAND Doxygen::doxygen "${STRINGLIB_DOCS_DIR}/Doxyfile"
  DEPENDS "${PROJECT_SOURCE_DIR}/stringlib/stringlib.h"
          "${PROJECT_SOURCE_DIR}/docs/reference/header_filter.awk"
          "${STRINGLIB_DOCS_DIR}/Doxyfile"
  WORKING_DIRECTORY "${STRINGLIB_DOCS_DIR}"
  COMMENT "Doxygen: the HTML reference of stringlib.h in ${STRINGLIB_DOCS_DIR}/html"
  VERBATIM)
add_custom_target(docs DEPENDS "${STRINGLIB_DOCS_DIR}/html/index.html")
