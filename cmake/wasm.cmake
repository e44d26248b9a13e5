# SPDX-License-Identifier: MIT
# The WebAssembly build through Debian's emscripten (emcmake cmake ...): the
# SDL-free libraries, the headless driver and the test suites, each program a
# .js file with its .wasm beside it that node runs. Works offline: nothing is
# fetched, and nothing needs emscripten's ports (no USE_SDL) or a library
# variant outside its prebuilt cache.

# The compiler's JavaScript optimiser loads acorn from Debian's node modules;
# a node that is not Debian's own does not look there.
set(PELKO_NODE_MODULES /usr/share/nodejs CACHE PATH "Where the compiler's JavaScript tools find acorn")
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${PELKO_NODE_MODULES})

# Node runs the programs: the tests through CTest, and the exports. emcmake
# names node with a flag for threads that a newer node refuses, so the
# emulator is set here. A node with fetch (18 and newer) would load the .wasm
# through it and fail on a file path, so fetch is switched off where node has it.
find_program(PELKO_NODE NAMES node nodejs REQUIRED)
execute_process(COMMAND ${PELKO_NODE} --no-experimental-fetch -e 0 RESULT_VARIABLE no_fetch_refused
                OUTPUT_QUIET ERROR_QUIET)
set(pelko_node_command ${PELKO_NODE})
if(no_fetch_refused EQUAL 0)
  list(APPEND pelko_node_command --no-experimental-fetch)
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${pelko_node_command} CACHE STRING
    "How the WebAssembly programs are run" FORCE)
execute_process(COMMAND ${PELKO_NODE} --version OUTPUT_VARIABLE node_version
                OUTPUT_STRIP_TRAILING_WHITESPACE)
message(STATUS "WebAssembly programs run with: ${CMAKE_CROSSCOMPILING_EMULATOR} (${node_version})")

# Every program runs under node with the real file system (the exports write
# BMP and WAV files, the tests their failures), node's environment for getenv
# (node_environment.js), a heap that grows, and its exit status handed back to
# the shell.
set(PELKO_NODE_LINK_OPTIONS -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
                            -sALLOW_MEMORY_GROWTH=1
                            "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/cmake/node_environment.js")
add_link_options(${PELKO_NODE_LINK_OPTIONS})

# libfmt, for the tests only (the game's own code does without it), from
# Debian's headers in header-only mode: the folder holds just its fmt/, so no
# other host header can reach the compiler.
set(fmt_headers ${PROJECT_BINARY_DIR}/fmt-headers)
file(MAKE_DIRECTORY ${fmt_headers})
file(CREATE_LINK /usr/include/fmt ${fmt_headers}/fmt SYMBOLIC)
add_library(fmt::fmt INTERFACE IMPORTED)
set_target_properties(fmt::fmt PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${fmt_headers}
                                          INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY)

# GoogleTest from Debian's googletest sources, built for the same target (its
# own CMake names the GTest:: targets).
if(BUILD_TESTING)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endif()

# Build tools run on the build machine: the tune's generator is compiled by
# the host's compiler (src/music/CMakeLists.txt).
find_program(PELKO_HOST_CXX NAMES g++ c++ clang++ REQUIRED)
