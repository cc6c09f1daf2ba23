# SPDX-License-Identifier: MIT
# include()d by the reference checks: sets `exported` to the routines the
# library exports, one "Name" entry per overload, read with nm from
# LIBRARY (the shared library, or the archive of a static build, whose
# public routines are the same). Names of namespace stringlib::internal
# and of anonymous namespaces are no part of the interface and are left
# out.
if(NOT NM OR NOT LIBRARY)
  message(FATAL_ERROR "NM and LIBRARY must be set")
endif()
execute_process(COMMAND "${NM}" -g -C --defined-only "${LIBRARY}"
                OUTPUT_VARIABLE symbols RESULT_VARIABLE nm_status)
if(NOT nm_status EQUAL 0)
  message(FATAL_ERROR "${NM} could not read ${LIBRARY}")
endif()
string(REGEX MATCHALL
       " [TW] stringlib::[A-Za-z_][A-Za-z0-9_]*(\\[abi:[a-z0-9]+\\])?\\([^\n]*"
       routines "${symbols}")
list(REMOVE_DUPLICATES routines)  # an archive may hold a symbol twice
set(exported "")
foreach(r IN LISTS routines)
  string(REGEX REPLACE "^ [TW] stringlib::([A-Za-z_][A-Za-z0-9_]*).*" "\\1"
                       name "${r}")
  list(APPEND exported "${name}")
endforeach()
list(LENGTH exported exported_count)
if(exported_count EQUAL 0)
  message(FATAL_ERROR "no stringlib routine found in ${LIBRARY}")
endif()
