# SPDX-License-Identifier: MIT
# cmake -DNM=<nm> -DLIBRARY=<libstringlib> -DXML_DIR=<docs/xml>
#       -P check_entries.cmake
#
# Every routine the library exports has an entry in the reference, in one
# of the groups of the manual, with a contract and an example: each
# overload counts, so an overload without its own entry fails the check.
cmake_minimum_required(VERSION 3.21)
include("${CMAKE_CURRENT_LIST_DIR}/exported_routines.cmake")

file(GLOB groups "${XML_DIR}/group__*.xml")
if(NOT groups)
  message(FATAL_ERROR "no group in ${XML_DIR}: build the target docs first")
endif()
# The words of an XML fragment, examples left out.
function(prose_of fragment out)
  string(REGEX REPLACE "<programlisting.*</programlisting>" "" text
                       "${fragment}")
  string(REGEX REPLACE "<[^>]*>" "" text "${text}")
  if(text MATCHES "[A-Za-z][a-z]+ [a-z]+")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# One "Name" entry per documented function: an example of its own, and a
# contract of its own or, for routines that share one, in its group's
# introduction.
set(documented "")
foreach(file IN LISTS groups)
  file(READ "${file}" xml)
  set(shared_contract "")
  while(TRUE)
    string(FIND "${xml}" "<memberdef kind=\"function\"" at)
    if(at EQUAL -1)
      break()
    endif()
    string(SUBSTRING "${xml}" ${at} -1 xml)
    string(FIND "${xml}" "</memberdef>" end)
    string(SUBSTRING "${xml}" 0 ${end} member)
    string(SUBSTRING "${xml}" ${end} -1 xml)
    string(REGEX MATCH "<name>([^<]+)</name>" _ "${member}")
    set(name "${CMAKE_MATCH_1}")
    string(FIND "${member}" "<briefdescription>" docs_at)
    string(SUBSTRING "${member}" ${docs_at} -1 docs)
    string(FIND "${docs}" "<programlisting" example)
    prose_of("${docs}" has_prose)
    if(example EQUAL -1)
      message("reference: ${name} in ${file} has no example")
    elseif(has_prose)
      list(APPEND documented "${name}")
    else()
      list(APPEND shared_contract "${name}")
    endif()
  endwhile()
  # What is left is the group's own description.
  prose_of("${xml}" group_prose)
  if(group_prose)
    list(APPEND documented ${shared_contract})
  elseif(shared_contract)
    message("reference: ${shared_contract} in ${file}: no contract")
  endif()
endforeach()

set(missing "")
set(names ${exported})
list(REMOVE_DUPLICATES names)
foreach(name IN LISTS names)
  set(want ${exported})
  list(FILTER want INCLUDE REGEX "^${name}$")
  set(have ${documented})
  list(FILTER have INCLUDE REGEX "^${name}$")
  list(LENGTH want n_want)
  list(LENGTH have n_have)
  if(n_have LESS n_want)
    list(APPEND missing "${name} (${n_want} exported, ${n_have} documented)")
  endif()
endforeach()
list(LENGTH names n_names)
if(missing)
  string(REPLACE ";" "\n  " missing "${missing}")
  message(FATAL_ERROR "routines without a full entry in the reference:\n  ${missing}")
endif()
message("reference: all ${exported_count} exported routines (${n_names} names) "
        "have an entry with a contract and an example")
