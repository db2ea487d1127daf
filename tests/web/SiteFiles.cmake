# Fails unless the browser build's site folder holds exactly the files a server hands out: the
# page, its style sheet, the program and the packed content, the app's manifest and service worker,
# each also compressed, and the app's icons. Run with -DSITE=<folder>.
set(served icons/icon-192.png icons/icon-512.png)
foreach(name halvorn.css halvorn.data halvorn.js halvorn.wasm index.html manifest.webmanifest sw.js)
  list(APPEND served ${name} ${name}.br ${name}.gz)
endforeach()
list(SORT served)
file(GLOB_RECURSE found RELATIVE "${SITE}" "${SITE}/*")
list(SORT found)
if(NOT found STREQUAL served)
  string(REPLACE ";" " " found_text "${found}")
  string(REPLACE ";" " " served_text "${served}")
  message(FATAL_ERROR "${SITE} holds: ${found_text}\nexpected only: ${served_text}")
endif()
message(STATUS "the site folder holds only what is served")
