# cmake -DSITE=<site dir> -DWEB=<web/ of the sources> -DBROTLI=<exe> -DGZIP=<exe> -P FinishSite.cmake
# After each link: the page with the byte counts of halvorn.wasm and of the packed content,
# halvorn.data, filled in (its progress bar counts towards them), the style sheet, and gzip and
# brotli copies of every served file beside it.
file(SIZE "${SITE}/halvorn.wasm" HALVORN_WASM_BYTES)
file(SIZE "${SITE}/halvorn.data" HALVORN_DATA_BYTES)
configure_file("${WEB}/index.html" "${SITE}/index.html" @ONLY)
configure_file("${WEB}/halvorn.css" "${SITE}/halvorn.css" COPYONLY)
foreach(name index.html halvorn.css halvorn.js halvorn.wasm halvorn.data)
  execute_process(COMMAND "${GZIP}" -9 -n -k -f "${SITE}/${name}" RESULT_VARIABLE gzip_result)
  execute_process(COMMAND "${BROTLI}" -q 11 -k -f "${SITE}/${name}" RESULT_VARIABLE brotli_result)
  if(NOT gzip_result EQUAL 0 OR NOT brotli_result EQUAL 0)
    message(FATAL_ERROR "cannot compress ${SITE}/${name}")
  endif()
endforeach()
