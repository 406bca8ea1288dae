# Runs the generator built for Windows, WINDOWS_GENERATOR, under Wine (the
# command WINE) as a Linux shell would, and the one built for Linux,
# LINUX_GENERATOR, on the same files, named in scripts that no one legacy
# code page holds. Fails unless each run ends as it should and both give the
# same exit status and the same bytes on standard output and standard error.
# Files go to a folder of WORK_DIR for the run's code page.

set(work "${WORK_DIR}/cp$ENV{SEARCHBOX_EXPECTED_ACP}")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")

file(WRITE "${work}/设计😀.json"
  [=[{"edtguanjianzi": "连衣裙", "edtreci": "女装|Ñandú", "mmozidingyi": "<p>a</p>\r\n<p>b</p>\n"}]=])
file(WRITE "${work}/盒子😀.html" "<form>热搜</form>\r\n")
# A field value with a line break, which the failure message quotes.
file(WRITE "${work}/错误😀.json" [=[{"edtyoubianju": "a\nb"}]=])

# Each run: the exit status it should end with, then the arguments.
set(runs preview combined bad_number missing)
set(preview 0 --settings 设计😀.json preview)
set(combined 0 --settings 设计😀.json --held 盒子😀.html combined)
set(bad_number 1 --settings 错误😀.json preview)
set(missing 2 --settings 缺少😀.json preview)

foreach(run IN LISTS runs)
  list(POP_FRONT ${run} expected)
  foreach(system windows linux)
    if(system STREQUAL "windows")
      set(command ${WINE} "${WINDOWS_GENERATOR}")
    else()
      set(command "${LINUX_GENERATOR}")
    endif()
    execute_process(COMMAND ${command} ${${run}}
      WORKING_DIRECTORY "${work}"
      OUTPUT_FILE "${work}/${run}.${system}.out"
      ERROR_FILE "${work}/${run}.${system}.err"
      RESULT_VARIABLE status)
    if(NOT status STREQUAL expected)
      file(READ "${work}/${run}.${system}.err" message)
      message(FATAL_ERROR "${run}: ${system} exit status ${status}, not ${expected}: ${message}")
    endif()
  endforeach()
  foreach(stream out err)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
      "${work}/${run}.windows.${stream}" "${work}/${run}.linux.${stream}"
      RESULT_VARIABLE different)
    if(different)
      message(FATAL_ERROR "${run}: standard ${stream} differs between Windows and Linux; see ${work}")
    endif()
  endforeach()
endforeach()

file(READ "${work}/missing.linux.err" message)
string(FIND "${message}" "缺少😀.json" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the message does not name 缺少😀.json: ${message}")
endif()
file(SIZE "${work}/preview.linux.out" size)
if(size EQUAL 0)
  message(FATAL_ERROR "the preview is empty")
endif()
