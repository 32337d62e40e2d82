# Installs the game into a fresh prefix and plays a scenario from an unrelated folder, as a
# player's machine would; runs a copy of the build folder's program and its share/ link from
# somewhere else; and a lone copy of the program, with no content beside it, which must say
# where it looked and run once --content-dir names the content.
#   cmake -DBUILD=<build folder> -DEXE=<built program> -DSOURCE=<source tree> -DWORK=<scratch> -P
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/elsewhere")

function(check_run expected_code expected_text)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${WORK}/elsewhere"
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(FIND "${out}${err}" "${expected_text}" at)
  if(NOT code STREQUAL "${expected_code}" OR at EQUAL -1)
    message(FATAL_ERROR "${ARGN}\nexited ${code} (expected ${expected_code}), looking for '${expected_text}' in:\n${out}${err}")
  endif()
endfunction()

execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${WORK}/prefix"
                OUTPUT_QUIET RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "cmake --install exited ${code}")
endif()
foreach(f bin/sandbox share/sandbox/content/Prefabs/Spinner.json share/sandbox/content/Fonts/DejaVuSans.ttf
          share/sandbox/content/Shaders/Outline.frag share/sandbox/scenarios/sample.txt)
  if(NOT EXISTS "${WORK}/prefix/${f}" OR IS_SYMLINK "${WORK}/prefix/${f}")
    message(FATAL_ERROR "not installed as a file: ${f}")
  endif()
endforeach()
set(spinner "\"path\": \"Spinner/Arm\"")
check_run(0 "${spinner}" "${WORK}/prefix/bin/sandbox" --headless
          --script ../prefix/share/sandbox/scenarios/sample.txt --data-dir data)

# The build folder's layout moved elsewhere, its share/ link kept as it is.
file(MAKE_DIRECTORY "${WORK}/copy/app")
execute_process(COMMAND cp -a "${EXE}" "${WORK}/copy/app/" COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND cp -a "${BUILD}/share" "${WORK}/copy/" COMMAND_ERROR_IS_FATAL ANY)
check_run(0 "${spinner}" "${WORK}/copy/app/sandbox" --headless
          --script ../copy/share/sandbox/scenarios/sample.txt --data-dir data)

file(MAKE_DIRECTORY "${WORK}/lone/bin")
execute_process(COMMAND cp -a "${EXE}" "${WORK}/lone/bin/" COMMAND_ERROR_IS_FATAL ANY)
check_run(1 "no content folder at ${WORK}/lone/share/sandbox/content" "${WORK}/lone/bin/sandbox" --headless
          --script "${SOURCE}/scenarios/sample.txt" --data-dir data)
check_run(0 "${spinner}" "${WORK}/lone/bin/sandbox" --headless --content-dir "${SOURCE}/content"
          --script "${SOURCE}/scenarios/sample.txt" --data-dir data)
file(REMOVE_RECURSE "${WORK}")
