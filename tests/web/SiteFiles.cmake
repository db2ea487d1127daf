# Fails unless the browser build's site folder holds exactly the files a server hands out: the
# page, its style sheet, the program and the packed content, each also compressed. Run with
# -DSITE=<folder>.
set(served)
foreach(name halvorn.css halvorn.data halvorn.js halvorn.wasm index.html)
  list(APPEND served ${name} ${name}.br ${name}.gz)
endforeach()
file(GLOB_RECURSE found RELATIVE "${SITE}" "${SITE}/*")
list(SORT found)
if(NOT found STREQUAL served)
  string(REPLACE ";" " " found_text "${found}")
  string(REPLACE ";" " " served_text "${served}")
  message(FATAL_ERROR "${SITE} holds: ${found_text}\nexpected only: ${served_text}")
endif()
message(STATUS "the site folder holds only what is served")
