# cmake -DHALVORNCTL=<exe> -DWORK_DIR=<scratch dir> -P HalvornctlCommands.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
include("${CMAKE_CURRENT_LIST_DIR}/Expectations.cmake")

function(run expected_result)
  execute_process(COMMAND "${HALVORNCTL}" ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expected_result STREQUAL "fail")
    if(result EQUAL 0)
      message(FATAL_ERROR "halvornctl ${ARGN}: expected a failure, got success\n${out}")
    endif()
  elseif(NOT result EQUAL 0)
    message(FATAL_ERROR "halvornctl ${ARGN}: exit ${result}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

run(ok --help)
expect_contains("${out}" "format" "help lists the commands")

run(ok format 0 999.99 1000 9995 12345 999500 1e15 -1500 nan)
expect_equal("${out}" "0\n999\n1.00K\n10.00K\n12.3K\n1000K\n1.00q\n-1500\n0\n" "format")
run(fail format 12 abc)
expect_contains("${err}" "\"abc\" is not a number" "format refuses text")
expect_equal("${out}" "" "format prints nothing when an argument is bad")

run(ok costs 10 1.5)
string(REGEX MATCHALL "\n" lines "${out}")
list(LENGTH lines line_count)
expect_equal("${line_count}" "200" "costs 10 1.5 has 200 elements")
string(SUBSTRING "${out}" 0 24 head)
expect_equal("${head}" "0 0\n1 10\n2 15\n3 23\n4 35\n" "costs 10 1.5 starts")
run(ok costs 5 2)
expect_contains("${out}" "\n126 2.1267648e+38\n" "costs 5 2 ends before the overflow")
run(fail costs 5)
run(fail format -- -inf)
expect_contains("${err}" "\"-inf\" is below -2147483648, the lowest number the game's text can show" "format -inf")
foreach(bad IN ITEMS "nan 2" "5 inf" "-5 2" "5 -2")
  separate_arguments(arguments UNIX_COMMAND "${bad}")
  run(fail costs -- ${arguments})
  expect_contains("${err}" "is not a finite number of 0 or more" "costs ${bad}")
  expect_equal("${out}" "" "costs ${bad} prints no list")
endforeach()

# A save record written by the tools as the game writes it, then read back three ways.
set(record [[{"upgrades":[1,2,0,3],"coins":12.5,"spawnGrid":{"width":1,"height":1,"values":[2]},"level":4,"mission":1,"missionProgress":3,"coinsCollected":40,"minionsKilled":9,"isTutorialCompleted":true}]])
file(WRITE "${WORK_DIR}/record.json" "${record}")
file(MAKE_DIRECTORY "${WORK_DIR}/data/Prog")
execute_process(COMMAND "${HALVORNCTL}" save encode "${WORK_DIR}/record.json" --key=-274
                OUTPUT_FILE "${WORK_DIR}/data/Prog/SData.json" RESULT_VARIABLE result)
expect_equal("${result}" "0" "save encode")
file(READ "${WORK_DIR}/data/Prog/SData.json" scrambled)
if(scrambled STREQUAL record)
  message(FATAL_ERROR "save encode did not scramble")
endif()
run(ok save decode "${WORK_DIR}/data/Prog/SData.json" --key=-274)
expect_equal("${out}" "${record}" "save decode gives the text back")

run(ok save show --data-dir "${WORK_DIR}/data")
expect_contains("${out}" "\"coins\": 12.5" "save show")
expect_contains("${out}" "\"isTutorialCompleted\": true" "save show")
expect_contains("${out}" "\"spawnGrid\": {\n    \"width\": 1" "save show nests the grid")

run(fail save show --data-dir "${WORK_DIR}/nothing-here")
expect_contains("${err}" "no save file at ${WORK_DIR}/nothing-here/Prog/SData.json" "save show without a save")
if(EXISTS "${WORK_DIR}/nothing-here")
  message(FATAL_ERROR "save show created files")
endif()
run(fail save decode "${WORK_DIR}/missing.json" --key=1)
run(fail save decode "${WORK_DIR}/record.json")

# Input that is no save file is refused unread, and text that is not JSON is never passed off as one.
run(fail save decode /dev/zero --key=1)
expect_contains("${err}" "/dev/zero: it is not a regular file" "save decode refuses a device")
run(fail save decode "${WORK_DIR}/data/Prog/SData.json" --key=5)
expect_contains("${err}" "does not read as JSON with the key 5" "save decode with the wrong key")
expect_equal("${out}" "" "save decode prints no noise")
file(WRITE "${WORK_DIR}/note.txt" "not a record")
run(fail save encode "${WORK_DIR}/note.txt" --key=-274)
expect_contains("${err}" "is not JSON text" "save encode refuses text that is not JSON")
file(MAKE_DIRECTORY "${WORK_DIR}/huge/Prog")
execute_process(COMMAND truncate -s 17M "${WORK_DIR}/huge/Prog/SData.json" RESULT_VARIABLE result)
expect_equal("${result}" "0" "a huge sparse file")
run(fail save show --data-dir "${WORK_DIR}/huge")
expect_contains("${err}" "halvornctl save: cannot read ${WORK_DIR}/huge/Prog/SData.json: it has 17825792 bytes"
                "save show on a file it cannot read")
file(REMOVE_RECURSE "${WORK_DIR}/huge")

# Without any home there is no data directory to guess.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=HOME --unset=XDG_DATA_HOME "${HALVORNCTL}" save show
                RESULT_VARIABLE result ERROR_VARIABLE err)
if(result EQUAL 0)
  message(FATAL_ERROR "save show without a home succeeded")
endif()
expect_contains("${err}" "no data directory can be found" "save show without a home")
expect_contains("${err}" "--data-dir" "save show without a home suggests the option")
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=HOME XDG_DATA_HOME=relative/data "${HALVORNCTL}" save show
                RESULT_VARIABLE result ERROR_VARIABLE err)
expect_contains("${err}" "XDG_DATA_HOME (\"relative/data\") is not an absolute path and HOME is not set"
                "save show with a relative XDG_DATA_HOME and no home")
execute_process(COMMAND "${HALVORNCTL}" save show --data-dir "" RESULT_VARIABLE result ERROR_VARIABLE err)
expect_contains("${err}" "--data-dir: an empty path names no folder" "save show with an empty data directory")

# Outline normals precomputed into a template, as the editor would store them.
file(WRITE "${WORK_DIR}/content/templates/Crate.json" [[{ "components": [
  { "type": "MeshFilter", "fields": { "_mesh": "Cube" } },
  { "type": "MeshRenderer" },
  { "type": "HOutline", "fields": { "precomputeOutline": true } } ] }]])
file(WRITE "${WORK_DIR}/content/templates/Plain.json" [[{ "components": [ { "type": "MeshFilter", "fields": { "_mesh": "Cube" } } ] }]])
file(READ "${WORK_DIR}/content/templates/Plain.json" plain_before)
run(ok outline bake "${WORK_DIR}/content")
expect_contains("${out}" "wrote ${WORK_DIR}/content/templates/Crate.json" "outline bake names the file")
file(READ "${WORK_DIR}/content/templates/Crate.json" crate)
expect_contains("${crate}" "\"bakeKeys\": [\n" "outline bake stores the mesh")
expect_contains("${crate}" "\"Cube\"" "outline bake stores the mesh by name")
expect_contains("${crate}" "\"data\": [" "outline bake stores the normals")
file(READ "${WORK_DIR}/content/templates/Plain.json" plain_after)
expect_equal("${plain_after}" "${plain_before}" "outline bake leaves templates without outlines alone")
run(ok outline bake "${WORK_DIR}/content")
expect_contains("${out}" "up to date" "a second bake changes nothing")
run(ok content check "${WORK_DIR}/content")
file(WRITE "${WORK_DIR}/content/templates/Broken.json" [[{ "components": [ { "type": "HOutlin" } ] }]])
run(fail outline bake "${WORK_DIR}/content")
expect_contains("${err}" "nothing baked" "outline bake refuses content with errors")

# The field reference: every type with its fields, rules and defaults; one type by name.
run(ok content fields)
expect_contains("${out}" "Button (component, Engine::UI::Button)" "content fields lists the components")
expect_contains("${out}" "ProjectSettings (data asset, Engine::ProjectSettings)" "content fields lists the assets")
run(ok content fields Image)
expect_contains("${out}" "_fillAmount     a number, from 0 to 1; default 1.0" "a field's kind, rule and default")
run(fail content fields Imag)
expect_contains("${err}" "did you mean Image?" "an unknown type gets the nearest names")

# A content/ folder in the working directory is not the shipped content: only --content or the
# command's folder argument takes it.
run(fail content check "${WORK_DIR}/content")
execute_process(COMMAND "${HALVORNCTL}" content check RESULT_VARIABLE result ERROR_VARIABLE err
                WORKING_DIRECTORY "${WORK_DIR}")
expect_equal("${result}" "0" "content check beside a broken content/ checks the shipped content\n${err}")
