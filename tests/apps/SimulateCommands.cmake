# cmake -DHALVORNCTL=<exe> -DSOURCE_DIR=<repo> -DWORK_DIR=<scratch dir> -P SimulateCommands.cmake
# The balancing simulator as a designer runs it: bad arguments refused, the same seed giving the
# same files, the greedy player playing the shipped tutorial through the screen, and the figures of
# a hand-made tree checked against numbers worked out by hand.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
include("${CMAKE_CURRENT_LIST_DIR}/Expectations.cmake")

function(simulate expected_result)
  execute_process(COMMAND "${HALVORNCTL}" simulate ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out
                  ERROR_VARIABLE err WORKING_DIRECTORY "${WORK_DIR}")
  if(expected_result STREQUAL "fail" AND result EQUAL 0)
    message(FATAL_ERROR "simulate ${ARGN}: expected a failure, got success\n${out}")
  elseif(expected_result STREQUAL "ok" AND NOT result EQUAL 0)
    message(FATAL_ERROR "simulate ${ARGN}: exit ${result}\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

# A number within [low, high].
function(expect_between value low high what)
  if(value LESS low OR value GREATER high)
    message(FATAL_ERROR "${what}: ${value} is not within ${low} to ${high}")
  endif()
endfunction()

simulate(ok --help)
expect_contains("${out}" "--policy" "help names the options")
expect_contains("${out}" "greedy, saver, idle" "help names the players")

# Bad arguments, each refused with the reason before anything runs.
simulate(fail --hours -1 --out bad)
expect_contains("${err}" "expected hours of play, more than 0, got -1" "negative hours")
simulate(fail --hours 0 --out bad)
expect_contains("${err}" "more than 0, got 0" "no hours")
simulate(fail --hours 1h --out bad)
expect_contains("${err}" "got 1h" "hours that are no number")
simulate(fail --hours 1e305 --out bad)
expect_contains("${err}" "1e305 hours is more than a run plays: at most 1000" "hours without end")
simulate(fail --sample 1e-6 --out bad)
expect_contains("${err}" "--sample 1e-6 gives 3600000000 timeline rows per run, and at most 1000000 fit: take 0.0036"
                "samples that would not fit in memory")
execute_process(COMMAND truncate -s 200M "${WORK_DIR}/huge.json" RESULT_VARIABLE result)
expect_equal("${result}" "0" "a huge sparse file")
simulate(fail --save "${WORK_DIR}/huge.json" --out bad)
expect_contains("${err}" "holds 209715200 bytes; a save file holds at most 16777216" "a save far too large")
file(REMOVE "${WORK_DIR}/huge.json")
simulate(fail --runs 0 --out bad)
expect_contains("${err}" "expected a whole number of runs, 1 to 100000, got 0" "zero runs")
simulate(fail --jobs 0 --out bad)
expect_contains("${err}" "whole number of jobs" "zero jobs")
simulate(fail --policy lucky --out bad)
expect_contains("${err}" "lucky" "an unknown player")
simulate(fail --sample -5 --out bad)
expect_contains("${err}" "seconds between timeline rows, more than 0" "a negative sample")
simulate(fail --save "${WORK_DIR}/no-such-save.json" --out bad)
expect_contains("${err}" "no-such-save.json is not a file that can be read" "a save that is not there")
file(MAKE_DIRECTORY "${WORK_DIR}/broken/data")
file(WRITE "${WORK_DIR}/broken/data/Broken.json" "{ \"type\": \"UpgradeDatabase\", \"fields\": { \"incomeMultiplier\": \"x\" } }")
simulate(fail --content "${WORK_DIR}/broken" --out bad)
expect_contains("${err}" "Broken.json" "a content tree with errors names the file")
expect_contains("${err}" "nothing was simulated" "a content tree with errors")
if(EXISTS "${WORK_DIR}/bad")
  message(FATAL_ERROR "a refused simulation left files")
endif()
# A save is read by the game itself, in the run: the run fails and says why.
file(WRITE "${WORK_DIR}/garbage.json" "this is no save")
simulate(fail --save "${WORK_DIR}/garbage.json" --hours 0.001 --out garbage)
expect_contains("${err}" "the save does not read as a save of this game" "a save that does not read")

# The same seed, one process or two at once: the same bytes in every file.
simulate(ok --hours 0.025 --runs 2 --seed 5 --jobs 2 --out one)
expect_contains("${out}" "x real time" "every run prints its speed")
simulate(ok --hours 0.025 --runs 2 --seed 5 --jobs 1 --out two)
file(GLOB_RECURSE files RELATIVE "${WORK_DIR}/one" "${WORK_DIR}/one/*")
list(LENGTH files count)
expect_equal("${count}" "8" "two runs leave three files each, and the summary and the report")
foreach(f IN LISTS files)
  file(SHA256 "${WORK_DIR}/one/${f}" a)
  file(SHA256 "${WORK_DIR}/two/${f}" b)
  expect_equal("${a}" "${b}" "${f} is the same for the same seed")
endforeach()

# The greedy player finishes the shipped tutorial through the screen: the boost, a bought spawner
# and a merge, all of them taps and drags.
file(READ "${WORK_DIR}/one/run-5/events.csv" events)
expect_contains("${events}" "purchase,Minion 1," "the greedy player buys its first spawner")
expect_contains("${events}" ",tutorial,done," "the greedy player finishes the tutorial")
expect_contains("${events}" ",merge,level 2," "the greedy player merges")
file(READ "${WORK_DIR}/one/summary.json" summary)
string(JSON tutorial_runs GET "${summary}" tutorial runs)
expect_equal("${tutorial_runs}" "2" "both runs finish the tutorial")

# A hand-made tree: spawners that only pay 1 coin every 3.5 s, mission 1-1 "collect 5 coins" paying
# 10, started from a save with the tutorial done and one spawner, played by the idle player for
# 45 s. Coins are paid at 3.5, 7, 10.5, ... s (a frame later at most): 2 by 10 s, 5 by 20 s with
# the mission done at 17.5 s and its 10 coins paid, 8 by 30 s, 11 by 40 s and 12 by the end. The
# reward counts as earned, as in the level's coin total: 13 coins from 10 to 20 s.
file(COPY "${SOURCE_DIR}/content/" DESTINATION "${WORK_DIR}/tree")
# Copied one by one: file(COPY) skips a file whose copy has the same time stamp, and a fresh
# checkout gives the shipped file and its stand-in the same one.
file(GLOB overlay RELATIVE "${CMAKE_CURRENT_LIST_DIR}/simulate/tree" "${CMAKE_CURRENT_LIST_DIR}/simulate/tree/*")
foreach(f IN LISTS overlay)
  file(COPY_FILE "${CMAKE_CURRENT_LIST_DIR}/simulate/tree/${f}" "${WORK_DIR}/tree/data/${f}")
endforeach()
set(record [[{"upgrades":[0,0,0,0],"coins":0,"spawnGrid":{"width":4,"height":3,"values":[1,0,0,0,0,0,0,0,0,0,0,0]},"level":0,"mission":0,"missionProgress":0,"coinsCollected":0,"minionsKilled":0,"isTutorialCompleted":true}]])
file(WRITE "${WORK_DIR}/record.json" "${record}")
execute_process(COMMAND "${HALVORNCTL}" save encode "${WORK_DIR}/record.json" --key=-274
                OUTPUT_FILE "${WORK_DIR}/SData.json" RESULT_VARIABLE result)
expect_equal("${result}" "0" "save encode")
simulate(ok --content "${WORK_DIR}/tree" --save "${WORK_DIR}/SData.json" --policy idle --hours 0.0125
         --sample 10 --out hand)
file(READ "${WORK_DIR}/hand/run-1/timeline.csv" timeline)
expect_equal("${timeline}" "\
time,coins,income_per_second,weapon_level,minion_level,income_level,weapon_slot_level,level,mission,spawners_level_1,spawners_level_2,minions_alive,kills,boost_on
0.00,0.00,0.000,0,0,0,0,1,1,1,0,0,0,0
10.00,2.00,0.200,0,0,0,0,1,1,1,0,0,0,0
20.00,15.00,1.300,0,0,0,0,1,2,1,0,0,0,0
30.00,18.00,0.300,0,0,0,0,1,2,1,0,0,0,0
40.00,21.00,0.300,0,0,0,0,1,2,1,0,0,0,0
45.00,22.00,0.200,0,0,0,0,1,2,1,0,0,0,0
" "the timeline of the hand-made tree")
file(READ "${WORK_DIR}/hand/run-1/events.csv" events)
string(REGEX MATCH "^time,event,detail,level,mission,price\n([0-9.]+),mission,1-1,1,1,\n$" matched "${events}")
if(NOT matched)
  message(FATAL_ERROR "events of the hand-made tree:\n${events}")
endif()
expect_between("${CMAKE_MATCH_1}" 17.5 18.2 "mission 1-1 ends with the fifth coin")
file(READ "${WORK_DIR}/hand/summary.json" summary)
string(JSON mission GET "${summary}" missions 0 median)
expect_between("${mission}" 17.5 18.2 "the summary's time to mission 1-1")
string(JSON rate GET "${summary}" coinsPerMinute 0 median)
expect_between("${rate}" 29.325 29.335 "12 coins and the reward's 10 in three quarters of a minute")
string(JSON wait GET "${summary}" longestWait max)
expect_equal("${wait}" "45.0" "no purchase: the whole run is one wait")
string(JSON tutorial_runs GET "${summary}" tutorial runs)
expect_equal("${tutorial_runs}" "0" "the tutorial was done before the run")
file(READ "${WORK_DIR}/hand/report.html" report)
expect_contains("${report}" "<svg" "the report draws its charts")
expect_contains("${report}" "--policy idle --hours 0.0125 --runs 1 --seed 1 --sample 10" "the report shows the command")
