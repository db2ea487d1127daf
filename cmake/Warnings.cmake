# Our own targets build with every warning as an error; third-party code keeps its own flags.
function(halvorn_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  if(EMSCRIPTEN)
    target_compile_options(${target} PRIVATE -Wno-deprecated-experimental-coroutine)
  endif()
endfunction()
