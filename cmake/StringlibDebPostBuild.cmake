# SPDX-License-Identifier: MIT
# Run by CPack after it has built the Debian packages
# (CPACK_POST_BUILD_SCRIPTS). CPack gives every package with a shared
# library in /usr/lib a postinst and a postrm that only call ldconfig;
# Debian refreshes the linker cache through the ldconfig trigger instead,
# which the library's package declares. This takes those two scripts out
# of the library's package and rebuilds it with dpkg-deb; every other file
# stays as it is.
find_program(_dpkg_deb dpkg-deb REQUIRED)

foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  get_filename_component(name "${deb}" NAME)
  if(NOT name MATCHES "^${CPACK_STRINGLIB_LIB_PACKAGE}_.*\\.deb$")
    continue()
  endif()
  set(tree "${deb}.tree")
  file(REMOVE_RECURSE "${tree}")
  execute_process(COMMAND "${_dpkg_deb}" --raw-extract "${deb}" "${tree}"
                  COMMAND_ERROR_IS_FATAL ANY)
  foreach(script IN ITEMS postinst postrm)
    set(file "${tree}/DEBIAN/${script}")
    if(NOT EXISTS "${file}")
      continue()
    endif()
    # Only a script that does nothing but run ldconfig is taken out.
    file(STRINGS "${file}" lines)
    list(FILTER lines EXCLUDE REGEX "^(#.*|[ \t]*|set -e|if \\[ \"\\$1\" = \"(configure|remove)\" \\]; then|[ \t]*ldconfig|fi)$")
    if(lines)
      message(FATAL_ERROR "${name}: ${script} does more than call ldconfig: ${lines}")
    endif()
    file(REMOVE "${file}")
  endforeach()
  execute_process(COMMAND "${_dpkg_deb}" --root-owner-group -Zxz --build "${tree}" "${deb}"
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${tree}")
  message(STATUS "${name}: ldconfig runs through its trigger; postinst and postrm removed")
endforeach()
