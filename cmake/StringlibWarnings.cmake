# SPDX-License-Identifier: MIT
# stringlib_set_warnings(<target>)
#
# Turns on the project's warning set for one target, as a private usage
# requirement, so consumers of the library never inherit our flags. Every
# target of the project is passed here, so this is also where it gets the
# sanitizer flags of STRINGLIB_SANITIZE (see StringlibSanitizers.cmake).
function(stringlib_set_warnings target)
  stringlib_set_sanitizers(${target})
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
                                             -Wconversion -Wsign-conversion)
    if(STRINGLIB_WARNINGS_AS_ERRORS)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
  elseif(MSVC)
    target_compile_options(${target} PRIVATE /W4)
    if(STRINGLIB_WARNINGS_AS_ERRORS)
      target_compile_options(${target} PRIVATE /WX)
    endif()
  endif()
endfunction()
