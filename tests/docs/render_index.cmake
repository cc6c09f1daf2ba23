# SPDX-License-Identifier: MIT
# cmake -DCHROMIUM=<chromium> -DINDEX=<docs/html/index.html> -DNM=<nm>
#       -DLIBRARY=<libstringlib> -DPROFILE=<scratch dir> -P render_index.cmake
#
# Opens the reference's main page in headless Chromium and reads the page
# as the browser built it (--dump-dom): the navigation menu, which the
# page's scripts make, must be there, and the index must link every
# exported routine.
cmake_minimum_required(VERSION 3.21)
include("${CMAKE_CURRENT_LIST_DIR}/exported_routines.cmake")
if(NOT EXISTS "${INDEX}")
  message(FATAL_ERROR "${INDEX} does not exist: build the target docs first")
endif()

# A fresh profile, nothing fetched or synchronised; Chromium's sandbox
# cannot run as root.
file(REMOVE_RECURSE "${PROFILE}")
file(MAKE_DIRECTORY "${PROFILE}")
set(flags --headless --disable-gpu --disable-quic --no-first-run
          --disable-background-networking --disable-component-update
          --disable-sync "--user-data-dir=${PROFILE}")
execute_process(COMMAND id -u OUTPUT_VARIABLE uid
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(uid STREQUAL "0")
  list(APPEND flags --no-sandbox)
endif()
execute_process(
  COMMAND "${CHROMIUM}" ${flags} --dump-dom "file://${INDEX}"
  OUTPUT_VARIABLE dom ERROR_VARIABLE log RESULT_VARIABLE status
  TIMEOUT 120)
file(REMOVE_RECURSE "${PROFILE}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "Chromium failed (${status}):\n${log}")
endif()

set(missing "")
if(NOT dom MATCHES "id=\"main-menu\"[^>]*><li><a href=\"index.html\">")
  list(APPEND missing "the navigation menu (the page's scripts did not run)")
endif()
if(NOT dom MATCHES "Index</h2>")
  list(APPEND missing "the heading Index")
endif()
set(names ${exported})
list(REMOVE_DUPLICATES names)
foreach(name IN LISTS names)
  if(NOT dom MATCHES ">stringlib::${name}\\(\\)</a>")
    list(APPEND missing "a link to stringlib::${name}()")
  endif()
endforeach()
if(missing)
  string(REPLACE ";" "\n  " missing "${missing}")
  message(FATAL_ERROR "the rendered main page lacks:\n  ${missing}")
endif()
list(LENGTH names n_names)
message("reference: Chromium renders the main page with its menu and links "
        "to all ${n_names} exported routines")
