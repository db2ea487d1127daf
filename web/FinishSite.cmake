# cmake -DSITE=<site dir> -DWEB=<web/ of the sources> -DBROTLI=<exe> -DGZIP=<exe> -P FinishSite.cmake
# After each link: the page with the byte counts of halvorn.wasm and of the packed content,
# halvorn.data, filled in (its progress bar counts towards them), the style sheet, the installable
# app's manifest, icons and service worker, and gzip and brotli copies of every served text beside it.
file(SIZE "${SITE}/halvorn.wasm" HALVORN_WASM_BYTES)
file(SIZE "${SITE}/halvorn.data" HALVORN_DATA_BYTES)
# The build's name, from everything it serves: the service worker keeps each build's files apart by it.
set(build_parts "")
foreach(file "${SITE}/halvorn.js" "${SITE}/halvorn.wasm" "${SITE}/halvorn.data" "${WEB}/index.html"
        "${WEB}/halvorn.css" "${WEB}/sw.js" "${WEB}/manifest.webmanifest" "${WEB}/icons/icon-192.png"
        "${WEB}/icons/icon-512.png")
  file(SHA256 "${file}" part)
  string(APPEND build_parts "${part}")
endforeach()
string(SHA256 HALVORN_BUILD "${build_parts}")
string(SUBSTRING "${HALVORN_BUILD}" 0 16 HALVORN_BUILD)
configure_file("${WEB}/index.html" "${SITE}/index.html" @ONLY)
configure_file("${WEB}/sw.js" "${SITE}/sw.js" @ONLY)
configure_file("${WEB}/halvorn.css" "${SITE}/halvorn.css" COPYONLY)
configure_file("${WEB}/manifest.webmanifest" "${SITE}/manifest.webmanifest" COPYONLY)
foreach(size 192 512)
  configure_file("${WEB}/icons/icon-${size}.png" "${SITE}/icons/icon-${size}.png" COPYONLY)
endforeach()
foreach(name index.html halvorn.css halvorn.js halvorn.wasm halvorn.data sw.js manifest.webmanifest)
  execute_process(COMMAND "${GZIP}" -9 -n -k -f "${SITE}/${name}" RESULT_VARIABLE gzip_result)
  execute_process(COMMAND "${BROTLI}" -q 11 -k -f "${SITE}/${name}" RESULT_VARIABLE brotli_result)
  if(NOT gzip_result EQUAL 0 OR NOT brotli_result EQUAL 0)
    message(FATAL_ERROR "cannot compress ${SITE}/${name}")
  endif()
endforeach()
