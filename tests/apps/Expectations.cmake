# Checks shared by the command-line test scripts: each stops the script with what it expected.
function(expect_equal actual expected what)
  if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "${what}:\nexpected [${expected}]\n     got [${actual}]")
  endif()
endfunction()

function(expect_contains text fragment what)
  string(FIND "${text}" "${fragment}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${what}: [${fragment}] not in\n${text}")
  endif()
endfunction()
