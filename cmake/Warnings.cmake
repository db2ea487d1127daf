# Our own targets build with every warning as an error; third-party code keeps its own flags. The
# fuzzing build uses another compiler with warnings of its own: there they are shown, not fatal,
# so that a warning only clang gives cannot stop the fuzzing run the test command makes.
option(HALVORN_WARNINGS_AS_ERRORS "Treat warnings in the project's own code as errors" ON)
function(halvorn_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(HALVORN_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(EMSCRIPTEN)
    target_compile_options(${target} PRIVATE -Wno-deprecated-experimental-coroutine)
  endif()
  if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # In a unity build every .cpp is an included file, so a test fixture in a file's anonymous
    # namespace looks to g++ like one from a header; the warning means nothing there.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()
