# Runs one step of making the user's guide so that its failure never stops the program's build:
# a failed step says why, removes the guide (Help then opens nothing, as without a guide file) and
# leaves the reason in GUIDE_FAILED, where the guide's test reads it and fails.
#
#   cmake -DGUIDE_STEP=pictures|typeset -DGUIDE_FAILED=FILE -DGUIDE_STAMP=FILE
#         "-DGUIDE_OUTPUTS=FILE|..." [-DGUIDE_TIMEOUT=SECONDS]
#         -P GuideStep.cmake RUN COMMAND ARGUMENTS...
#
# A step that runs longer than GUIDE_TIMEOUT seconds (600 when not given) is stopped and fails
# like any other: a step that hangs (a box nobody answers, an endless event loop) must not hang
# every build with it.
#
# GUIDE_STAMP is the picture step's stamp: that step touches it when it succeeds, and the
# typesetting step gives up at once while it is missing. After typesetting, the first of
# GUIDE_OUTPUTS (the file the command made) is copied to the others.

string(REPLACE "|" ";" GUIDE_OUTPUTS "${GUIDE_OUTPUTS}")
# Without a limit of its own the step still gets one: an empty TIMEOUT would make this script
# itself fail, and with it the build the step must never stop.
if(NOT GUIDE_TIMEOUT)
  set(GUIDE_TIMEOUT 600)
endif()
set(command "")
set(in_command FALSE)
math(EXPR last_argument "${CMAKE_ARGC} - 1")
foreach(index RANGE ${last_argument})
  if(in_command)
    list(APPEND command "${CMAKE_ARGV${index}}")
  elseif(CMAKE_ARGV${index} STREQUAL "RUN")
    set(in_command TRUE)
  endif()
endforeach()

function(give_up reason)
  file(REMOVE ${GUIDE_OUTPUTS})
  file(WRITE "${GUIDE_FAILED}" "${reason}")
  message(WARNING "The user's guide was not made (${GUIDE_STEP} step):\n${reason}\n"
                  "The program is built without it; Help opens nothing until this is mended.")
endfunction()

if(GUIDE_STEP STREQUAL "pictures")
  file(REMOVE "${GUIDE_STAMP}")
elseif(NOT EXISTS "${GUIDE_STAMP}")
  # The pictures were not taken: their step left the reason.
  file(REMOVE ${GUIDE_OUTPUTS})
  return()
endif()
file(REMOVE "${GUIDE_FAILED}")

execute_process(COMMAND ${command} RESULT_VARIABLE result ERROR_VARIABLE errors
                TIMEOUT ${GUIDE_TIMEOUT})
if(result MATCHES "timeout")
  string(CONCAT reason "${errors}The step did not end within its time limit "
         "(${GUIDE_TIMEOUT} s) and was stopped: it hung or took far longer than it should.")
  give_up("${reason}")
  return()
endif()
if(NOT result EQUAL 0)
  give_up("${errors}(exit ${result})")
  return()
endif()
if(GUIDE_STEP STREQUAL "pictures")
  file(TOUCH "${GUIDE_STAMP}")
else()
  list(POP_FRONT GUIDE_OUTPUTS made)
  foreach(copy IN LISTS GUIDE_OUTPUTS)
    get_filename_component(folder "${copy}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    file(COPY_FILE "${made}" "${copy}")
  endforeach()
endif()
