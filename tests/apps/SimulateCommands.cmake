# cmake -DHALVORNCTL=<exe> -DHALVORN=<game exe> -DSOURCE_DIR=<repo> -DWORK_DIR=<scratch dir> -P SimulateCommands.cmake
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

# The record `json`, kept as WORK_DIR/<record_file> and stored as the game stores it in
# WORK_DIR/<save_file>: the file a --save takes.
function(encode_save record_file json save_file)
  file(WRITE "${WORK_DIR}/${record_file}" "${json}")
  execute_process(COMMAND "${HALVORNCTL}" save encode "${WORK_DIR}/${record_file}" --key=-274
                  OUTPUT_FILE "${WORK_DIR}/${save_file}" RESULT_VARIABLE result)
  expect_equal("${result}" "0" "save encode of ${record_file}")
endfunction()

# A number within [low, high].
function(expect_between value low high what)
  if(value LESS low OR value GREATER high)
    message(FATAL_ERROR "${what}: ${value} is not within ${low} to ${high}")
  endif()
endfunction()

simulate(ok --help)
expect_contains("${out}" "--policy" "help names the options")
expect_contains("${out}" "greedy, noboost, saver, checkin, idle" "help names the players")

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
simulate(fail --seed -5 --out bad)
expect_contains("${err}" "expected a whole number from 0 up, got -5" "a negative seed")
simulate(fail --seed 18446744073709551615 --runs 2 --out bad)
expect_contains("${err}" "go past the largest seed" "seeds past the largest")
simulate(fail --stall 0 --out bad)
expect_contains("${err}" "expected minutes, more than 0, got 0" "no stall length")
simulate(fail --sample -5 --out bad)
expect_contains("${err}" "seconds between timeline rows, more than 0" "a negative sample")
foreach(case IN ITEMS "--policy;checkin;--every;60|the checkin player needs --every MIN and --stay MIN"
                      "--every;60;--stay;2|--every and --stay are the checkin player's, not greedy's"
                      "--policy;checkin;--every;2;--stay;2|--stay is less than --every"
                      "--policy;checkin;--every;0;--stay;2|expected minutes, more than 0, got 0")
  string(REPLACE "|" ";" parts "${case}")
  list(POP_BACK parts message)
  simulate(fail ${parts} --out bad)
  expect_contains("${err}" "${message}" "checkin visits: ${parts}")
endforeach()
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
expect_contains("${events}" ",tap,boost,1,1,," "boost taps are written down")
expect_contains("${events}" ",tap,Minion,1," "button taps are written down")
if(NOT events MATCHES ",drag,[0-9] [0-9] to [0-9] [0-9],1,")
  message(FATAL_ERROR "the tutorial's drag is written down with its cells:\n${events}")
endif()
# The purchase is the game's answer: the price it charged and the spawners on the field before and after.
if(NOT events MATCHES ",purchase,Minion 1,1,[0-9]+,25.00,1 to 2\n")
  message(FATAL_ERROR "a purchase with the price charged and the spawners before and after:\n${events}")
endif()
file(READ "${WORK_DIR}/one/summary.json" summary)
string(JSON tutorial_runs GET "${summary}" tutorial runs)
expect_equal("${tutorial_runs}" "2" "both runs finish the tutorial")

# A hand-made tree: spawners that only pay 1 coin every 3.5 s, mission 1-1 "collect 5 coins" paying
# 10, started from a save with the tutorial done and one spawner, played by the idle player for
# 45 s. Coins are paid at 3.5, 7, 10.5, ... s (a frame later at most): 2 by 10 s, 5 by 20 s with
# the mission done at 17.5 s and its 10 coins paid, 8 by 30 s, 11 by 40 s and 12 by the end. The
# reward counts as earned, as in the level's coin total: 13 coins from 10 to 20 s.
# The shipped content with the data files of tests/apps/simulate/<name>/ in place of its own.
function(make_tree name)
  file(COPY "${SOURCE_DIR}/content/" DESTINATION "${WORK_DIR}/${name}")
  # Copied one by one: file(COPY) skips a file whose copy has the same time stamp, and a fresh
  # checkout gives the shipped file and its stand-in the same one.
  file(GLOB overlay RELATIVE "${CMAKE_CURRENT_LIST_DIR}/simulate/${name}" "${CMAKE_CURRENT_LIST_DIR}/simulate/${name}/*")
  foreach(f IN LISTS overlay)
    file(COPY_FILE "${CMAKE_CURRENT_LIST_DIR}/simulate/${name}/${f}" "${WORK_DIR}/${name}/data/${f}")
  endforeach()
endfunction()
make_tree(tree)
set(record [[{"upgrades":[0,0,0,0],"coins":0,"spawnGrid":{"width":4,"height":3,"values":[1,0,0,0,0,0,0,0,0,0,0,0]},"level":0,"mission":0,"missionProgress":0,"coinsCollected":0,"minionsKilled":0,"isTutorialCompleted":true}]])
encode_save(record.json "${record}" SData.json)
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
string(REGEX MATCH "^time,event,detail,level,mission,price,gives\n([0-9.]+),mission,1-1,1,1,,\n$" matched "${events}")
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

# The checkin player on the hand-made tree, from the record above: plays 30 s, puts the game away
# until the next visit at 2 min, plays 30 s again and is away for the last 30 s. Nothing runs while
# it is away; coming back, the game itself pays the time away (90 s of the grid's passive income,
# the one spawner's 1 coin every 3.5 s; kills are no passive income) in its welcome-back panel, which the player collects by a
# tap. Half a minute away pays nothing: the game pays from a minute on.
simulate(ok --content "${WORK_DIR}/tree" --save "${WORK_DIR}/SData.json" --policy checkin --every 2 --stay 0.5
         --hours 0.05 --sample 10 --out checkin)
file(READ "${WORK_DIR}/checkin/run-1/events.csv" events)
if(NOT events MATCHES "\n30[.][0-9]+,away,(89|90) s,[^\n]*\n120[.][0-9]+,tap,Screen/WelcomeBack/Box/Collect,")
  message(FATAL_ERROR "away at 30 s for the 90 s to the next visit, the welcome back collected at 2 min:\n${events}")
endif()
string(REGEX MATCHALL ",away," aways "${events}")
list(LENGTH aways away_count)
expect_equal("${away_count}" "2" "two visits end in going away")
expect_contains("${events}" ",away,30 s," "the second visit is played, and the last half minute is away")
if(events MATCHES "\n1[5-9][0-9][.][0-9]+,tap,Screen/WelcomeBack")
  message(FATAL_ERROR "half a minute away pays nothing:\n${events}")
endif()
file(STRINGS "${WORK_DIR}/checkin/run-1/timeline.csv" rows)
set(away_coins "")
foreach(row IN LISTS rows)
  string(REPLACE "," ";" cells "${row}")
  list(GET cells 0 time)
  list(GET cells 1 coins)
  list(GET cells 2 income)
  if(time GREATER 35 AND time LESS 125)
    expect_equal("${income}" "0.000" "nothing is earned while away, at ${time} s")
    if(away_coins STREQUAL "")
      set(away_coins "${coins}")
    endif()
    expect_equal("${coins}" "${away_coins}" "the coins stay as they were while away, at ${time} s")
  elseif(time EQUAL 130)
    # 90 s of the one spawner's passive 1 coin every 3.5 s (25.7), and what 10 s of play earns (4 to 6:
    # the merge at 122 s ends the two spawners' timers)
    expect_between("${income}" 2.95 3.2 "the 90 s away paid with the first 10 s back")
  endif()
endforeach()

# The rebirth rule: from a record on level 8, the first that offers a rebirth, every player that
# plays takes it through the pointer, the button and then its confirmation, and starts again
# from level 1 with no upgrades; with --no-rebirth it stays.
set(record8 [[{"upgrades":[30,20,5,2],"coins":1000,"spawnGrid":{"width":4,"height":3,"values":[3,3,0,0,0,0,0,0,0,0,0,0]},"level":7,"mission":0,"missionProgress":0,"coinsCollected":0,"minionsKilled":0,"isTutorialCompleted":true}]])
encode_save(record8.json "${record8}" SData8.json)
foreach(player IN ITEMS greedy saver)
  simulate(ok --save "${WORK_DIR}/SData8.json" --policy ${player} --hours 0.003 --out rebirth-${player})
  file(READ "${WORK_DIR}/rebirth-${player}/run-1/events.csv" events)
  if(NOT events MATCHES ",tap,Screen/Rebirth,8,1,,\n[0-9.]+,tap,Screen/RebirthOffer/Box/Confirm,8,1,,\n[0-9.]+,rebirth,8,8,1,,")
    message(FATAL_ERROR "${player}: the rebirth button, its confirmation, the rebirth:\n${events}")
  endif()
  file(STRINGS "${WORK_DIR}/rebirth-${player}/run-1/timeline.csv" rows)
  list(GET rows 1 first)
  list(GET rows -1 last)
  expect_contains("${first}" ",30,20,5,2,8,1," "${player} starts on level 8 with its upgrades")
  if(NOT last MATCHES "^[0-9.]+,[0-9.]+,[0-9.]+,([0-9]+),([0-9]+),[0-9]+,[0-9]+,1,[0-9]+," OR CMAKE_MATCH_1 GREATER 10
     OR CMAKE_MATCH_2 GREATER 10)
    message(FATAL_ERROR "${player} ends on level 1, its upgrades bought again from 0: ${last}")
  endif()
endforeach()
simulate(ok --save "${WORK_DIR}/SData8.json" --no-rebirth --hours 0.003 --out no-rebirth)
file(READ "${WORK_DIR}/no-rebirth/run-1/events.csv" events)
if(events MATCHES "Rebirth|,rebirth,")
  message(FATAL_ERROR "--no-rebirth takes none:\n${events}")
endif()

# The saver reads the missions the rule makes past the designed levels as it reads the designed
# ones: on level 11, mission 2 asks for a weapon level, and the weapon is what it buys first,
# though other upgrades cost less (the greedy player buys the cheapest, a weapon slot).
set(record11 [[{"upgrades":[150,60,40,4],"coins":1e30,"spawnGrid":{"width":4,"height":3,"values":[5,5,0,0,0,0,0,0,0,0,0,0]},"level":10,"mission":1,"missionProgress":0,"coinsCollected":0,"minionsKilled":0,"isTutorialCompleted":true}]])
encode_save(record11.json "${record11}" SData11.json)
foreach(case IN ITEMS "saver|Weapon" "greedy|WeaponSlot")
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 player)
  list(GET parts 1 first)
  simulate(ok --save "${WORK_DIR}/SData11.json" --policy ${player} --no-rebirth --hours 0.001 --out later-${player})
  file(READ "${WORK_DIR}/later-${player}/run-1/events.csv" events)
  if(NOT events MATCHES ",purchase,([A-Za-z]+) [0-9]+,11,2,")
    message(FATAL_ERROR "${player} buys on mission 11-2:\n${events}")
  endif()
  expect_equal("${CMAKE_MATCH_1}" "${first}" "${player}'s first purchase on mission 11-2")
endforeach()

# Trees the content check passes that a player still cannot play through, each caught by
# `--check` with a line naming the run, the level, the mission and the moment. Both start from the
# record above with the tutorial done and play three minutes, the stalling one with a stall limit
# of a minute.
make_tree(stall)         # mission 1-1 asks for 100 million coins: days of income
make_tree(short-weapons) # the first two weapons have two levels each, and more are sold
foreach(tree IN ITEMS stall short-weapons)
  execute_process(COMMAND "${HALVORNCTL}" content check "${WORK_DIR}/${tree}" RESULT_VARIABLE result
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  expect_equal("${result}" "0" "the ${tree} tree passes the content check: ${out}${err}")
endforeach()
simulate(fail --content "${WORK_DIR}/stall" --save "${WORK_DIR}/SData.json" --hours 0.05 --stall 1 --check
         --out stall-run)
expect_contains("${out}" "stall: seed 1, level 1 mission 1: no mission completed for 3.0 min from 0:00:00 to the end"
                "the stall is found")
expect_contains("${out}" "uncompleted mission: level 1 mission 1: no run completed it" "the mission no run completed")
expect_contains("${err}" "halvornctl simulate --check: " "--check fails and says so")
file(READ "${WORK_DIR}/stall-run/summary.json" summary)
string(JSON kind GET "${summary}" detectors findings 0 kind)
expect_equal("${kind}" "stall" "the summary lists the findings")
file(READ "${WORK_DIR}/stall-run/report.html" report)
expect_contains("${report}" "<li class=\"stall\">stall: seed 1, level 1 mission 1" "the report shows the findings")

simulate(fail --content "${WORK_DIR}/short-weapons" --save "${WORK_DIR}/SData.json" --hours 0.05 --check
         --out weapons-run)
if(NOT out MATCHES "empty purchase: seed 1, level 1 mission [0-9]+: Weapon ([0-9]+) at [0-9:]+ changed nothing")
  message(FATAL_ERROR "a weapon level past its table is found:\n${out}")
endif()
file(READ "${WORK_DIR}/weapons-run/run-1/events.csv" events)
expect_contains("${events}" ",purchase,Weapon ${CMAKE_MATCH_1}," "the empty purchase is in the events")
if(out MATCHES "stall:")
  message(FATAL_ERROR "the weapon tree does not stall:\n${out}")
endif()

# A run written down as a script replays in the game: the exported touches, and the checkin
# player's time away, played by `halvorn --headless --script` with the run's seed on a fresh record,
# finish every mission the simulator saw finished between the same two looks at the screen.
function(expect_replay name seed expected)
  file(MAKE_DIRECTORY "${WORK_DIR}/${name}-data")
  execute_process(COMMAND "${HALVORN}" --headless --script "${WORK_DIR}/${name}.json" --seed ${seed}
                          --content "${SOURCE_DIR}/content" --data-dir "${WORK_DIR}/${name}-data"
                          --state-out "${WORK_DIR}/${name}-states.json"
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  expect_equal("${result}" "0" "the exported ${name} script plays: ${err}")
  file(READ "${WORK_DIR}/${name}-states.json" states)
  string(JSON count LENGTH "${states}" states)
  set(seen "")
  set(returns 0)
  set(ended FALSE)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON label GET "${states}" states ${i} label)
    string(JSON mission GET "${states}" states ${i} mission)
    string(JSON level GET "${states}" states ${i} level)
    # Back from time away: the welcome-back panel says what the simulator's said on its return.
    if(label MATCHES "^back: ")
      string(JSON welcome GET "${states}" states ${i} hud welcomeBackText)
      expect_equal("back: ${welcome}" "${label}" "${name}: the replay is paid for its time away as the run was")
      math(EXPR returns "${returns} + 1")
      continue()
    endif()
    # The run's last look: the replay stands where the simulator stood, to the coin and the minion.
    if(label MATCHES "^end: ")
      string(JSON coins GET "${states}" states ${i} coins)
      string(REGEX MATCH "^-?[0-9]+" coins "${coins}")
      string(JSON upgrades GET "${states}" states ${i} upgrades)
      string(REGEX REPLACE "[][ ]" "" upgrades "${upgrades}")
      string(REPLACE "," " " upgrades "${upgrades}")
      string(JSON minions GET "${states}" states ${i} minionsAlive)
      math(EXPR shownLevel "${level} + 1")
      math(EXPR shownMission "${mission} + 1")
      expect_equal("end: mission ${shownLevel}-${shownMission}, coins ${coins}, upgrades ${upgrades}, minions ${minions}"
                   "${label}" "${name}: the replay ends where the run ended")
      set(ended TRUE)
      continue()
    endif()
    if(NOT label MATCHES "^mission ([0-9]+)-([0-9]+) (not yet|done)$")
      continue()
    endif()
    set(look "${CMAKE_MATCH_3}")
    math(EXPR l "${CMAKE_MATCH_1} - 1")
    math(EXPR m "${CMAKE_MATCH_2} - 1")
    if(look STREQUAL "not yet")
      expect_equal("${level}-${mission}" "${l}-${m}" "${name}: ${label} at the look before the simulator saw it done")
    elseif(level LESS l OR (level EQUAL l AND NOT mission GREATER m))
      message(FATAL_ERROR "${name}: ${label}: the replay is still at level ${level} mission ${mission}")
    endif()
    list(APPEND seen "${label}")
  endforeach()
  expect_equal("${seen}" "${expected}" "the ${name} replay passes every look around a mission")
  if(NOT ended)
    message(FATAL_ERROR "${name}: the script has no last look")
  endif()
  set(returns ${returns} PARENT_SCOPE)
endfunction()

simulate(ok --hours 0.01 --seed 5 --export-script "${WORK_DIR}/replay.json" --out exported)
expect_contains("${out}" "wrote the run with seed 5 as a script" "the script is written")
expect_replay(replay 5 "mission 1-1 not yet;mission 1-1 done;mission 1-2 not yet;mission 1-2 done")
# Over six minutes: rewards and coin bursts, dozens of purchases and merges, hundreds of kills; the
# coins flying to the counter are drawn at the frames' pace, and must not move the play.
simulate(ok --hours 0.105 --seed 5 --export-script "${WORK_DIR}/long.json" --out exported-long)
expect_replay(long 5 "mission 1-1 not yet;mission 1-1 done;mission 1-2 not yet;mission 1-2 done;mission 1-3 not yet;mission 1-3 done;mission 1-4 not yet;mission 1-4 done;mission 1-5 not yet;mission 1-5 done")
# Three minutes a visit, one spent playing: the run leaves at one minute and comes back at three to
# the welcome-back panel, and the replay is paid the same for the time away.
simulate(ok --policy checkin --every 3 --stay 1 --hours 0.055 --seed 5 --export-script "${WORK_DIR}/checkin.json"
         --out exported-checkin)
file(READ "${WORK_DIR}/checkin.json" script)
expect_contains("${script}" "\"away\": " "the time away is in the script")
expect_replay(checkin 5 "mission 1-1 not yet;mission 1-1 done;mission 1-2 not yet;mission 1-2 done;mission 1-3 not yet;mission 1-3 done")
expect_equal("${returns}" "1" "the checkin replay comes back once")

# A baseline: the same runs compared with themselves change no figure; against another seed's run
# the report lists what changed, with both contents' fingerprints.
simulate(ok --hours 0.01 --seed 5 --baseline "${WORK_DIR}/exported" --out compared)
file(READ "${WORK_DIR}/compared/report.html" report)
expect_contains("${report}" "No figure changed." "a run against itself")
file(READ "${WORK_DIR}/compared/summary.json" summary)
string(JSON fingerprint GET "${summary}" contentFingerprint)
string(LENGTH "${fingerprint}" length)
expect_equal("${length}" "16" "the content's fingerprint is in the summary")
simulate(ok --hours 0.01 --seed 6 --baseline "${WORK_DIR}/exported" --out compared-other)
file(READ "${WORK_DIR}/compared-other/report.html" report)
expect_contains("${report}" "<h2>Against the baseline</h2>" "the comparison section")
expect_contains("${report}" "(the same content)" "both fingerprints agree")
expect_contains("${report}" "<tr><td>mission 1-1 done, s (median)</td>" "a changed figure is listed")
file(READ "${WORK_DIR}/hand/summary.json" hand)
string(JSON other GET "${hand}" contentFingerprint)
if(other STREQUAL fingerprint)
  message(FATAL_ERROR "the hand-made tree and the shipped content have the same fingerprint ${fingerprint}")
endif()
simulate(fail --baseline "${WORK_DIR}/no-such-output" --out bad)
expect_contains("${err}" "summary.json cannot be read" "a baseline that is not there")

# Shards: seeds 5 and 6 played apart and merged give the summary of the two played together.
simulate(ok --hours 0.01 --seed 6 --out shard-6)
simulate(ok --hours 0.01 --seed 5 --runs 2 --out together)
simulate(ok merge "${WORK_DIR}/merged" "${WORK_DIR}/shard-6" "${WORK_DIR}/exported")
file(READ "${WORK_DIR}/merged/summary.json" merged)
file(READ "${WORK_DIR}/together/summary.json" together)
expect_equal("${merged}" "${together}" "the merged summary is the one of a single run over all seeds")
simulate(fail merge "${WORK_DIR}/merged-twice" "${WORK_DIR}/exported" "${WORK_DIR}/together")
expect_contains("${err}" "the seed 5 is in both" "a seed in two shards")
simulate(fail merge "${WORK_DIR}/merged-other" "${WORK_DIR}/exported" "${WORK_DIR}/hand")
expect_contains("${err}" "shards of one sweep play the same content the same way" "shards of different content")
