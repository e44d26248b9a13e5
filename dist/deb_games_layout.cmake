# SPDX-License-Identifier: MIT
# Run by CPack after it has installed into its staging folder and before it
# packs: a Debian package of section games keeps its program in /usr/games,
# so the .deb has it there however the build's own install was configured
# (CMAKE_INSTALL_BINDIR, bin by default). Other generators are left alone.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(from "${root}/${CPACK_PELKO_BINDIR}/pelko")
set(to "${root}/games/pelko")
if(from STREQUAL to)
  return()
endif()
if(NOT EXISTS "${from}")
  message(FATAL_ERROR "the staged package has no ${from} to move into games/")
endif()
file(MAKE_DIRECTORY "${root}/games")
file(RENAME "${from}" "${to}")
# The folder the program left, and any parents it alone filled, go too.
get_filename_component(left "${from}" DIRECTORY)
while(NOT left STREQUAL root)
  file(GLOB rest "${left}/*")
  if(rest)
    break()
  endif()
  file(REMOVE_RECURSE "${left}")
  get_filename_component(left "${left}" DIRECTORY)
endwhile()
