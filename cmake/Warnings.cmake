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
endfunction()
