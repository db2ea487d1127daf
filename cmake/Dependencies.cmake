# Every library comes from Debian's packages (scripts/setup). The browser build cannot link
# Debian's native binaries, so there it uses the header-only libraries straight from /usr/include
# (searched after Emscripten's own headers, so its libc stays in charge) and builds GoogleTest from source.
include(GoogleTest)

if(EMSCRIPTEN)
  add_library(halvorn_debian_headers INTERFACE)
  target_compile_options(halvorn_debian_headers INTERFACE -idirafter /usr/include)
  foreach(lib glm::glm nlohmann_json::nlohmann_json fmt::fmt)
    string(MAKE_C_IDENTIFIER ${lib} alias_target)
    add_library(${alias_target} INTERFACE)
    target_link_libraries(${alias_target} INTERFACE halvorn_debian_headers)
    add_library(${lib} ALIAS ${alias_target})
  endforeach()
  target_compile_definitions(fmt__fmt INTERFACE FMT_HEADER_ONLY)
  # Exceptions are off by default in the browser build; the engine's error isolation relies on them.
  add_compile_options(-fexceptions)
  add_link_options(-fexceptions)
  if(BUILD_TESTING)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  endif()
else()
  find_package(glm CONFIG REQUIRED)
  find_package(nlohmann_json 3 CONFIG REQUIRED)
  find_package(fmt REQUIRED)
  find_package(CLI11 CONFIG REQUIRED)
  if(BUILD_TESTING)
    find_package(GTest REQUIRED)
  endif()
  if(HALVORN_BENCHMARKS)
    find_package(benchmark REQUIRED)
  endif()
endif()

# A test program for ctest, labelled by area; in the browser build it runs under node.
function(halvorn_test name label)
  set(prefix "")
  add_executable(${name} ${ARGN})
  halvorn_warnings(${name})
  target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock)
  if(EMSCRIPTEN)
    # NODERAWFS lets file tests touch the real disk under node; the synchronous compile lets
    # node run the .js without the fetch API.
    target_link_options(${name} PRIVATE -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0 -sEXIT_RUNTIME=1
                        -sALLOW_MEMORY_GROWTH=1)
    # emcmake's default emulator passes node a flag that node 20 refuses.
    find_program(HALVORN_NODE node REQUIRED)
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${HALVORN_NODE}")
    # Discovered tests take one label (a list does not survive discovery), so in the browser build
    # every test is labelled `web` and keeps its area as a name prefix.
    set(prefix "${label}.")
    set(label web)
  endif()
  set(environment "")
  if(label STREQUAL "render")
    # The GL driver is loaded at run time and keeps thread-locals of its own; after a long draw the
    # leak checker's walk over those dynamic thread-locals reads a torn range and crashes at exit,
    # after a passing test. Not tracking them keeps the leak check for everything else.
    set(environment ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0")
  endif()
  gtest_discover_tests(${name} PROPERTIES LABELS "${label}" ${environment} TEST_PREFIX "${prefix}"
                       DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
endfunction()
