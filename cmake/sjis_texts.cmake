# Turns the UTF-8 text table INPUT (SOURCE, as the source tree names it) into
# the C++ header OUTPUT, in which every text is a std::string_view of its
# Shift_JIS (code page 932) bytes, with the readable text in a comment above
# it. Run with cmake -P.
find_program(ICONV iconv REQUIRED)

file(STRINGS "${INPUT}" lines ENCODING UTF-8)
get_filename_component(work_dir "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${work_dir}")
set(scratch "${OUTPUT}.text")

set(header "// Generated from ${SOURCE} by cmake/sjis_texts.cmake. Do not edit.\n")
string(APPEND header "#pragma once\n\n#include <string_view>\n\nnamespace zarvek::texts {\n")
foreach(line IN LISTS lines)
  if(line MATCHES "^#" OR line MATCHES "^[ \t]*$")
    continue()
  endif()
  if(NOT line MATCHES "^([A-Za-z0-9_]+)[ \t]+\"(.*)\"[ \t]*$")
    message(FATAL_ERROR "${INPUT}: cannot read the line: ${line}")
  endif()
  set(name "${CMAKE_MATCH_1}")
  set(text "${CMAKE_MATCH_2}")
  file(WRITE "${scratch}" "${text}")
  execute_process(COMMAND "${ICONV}" -f UTF-8 -t CP932 "${scratch}"
                  OUTPUT_FILE "${scratch}.sjis" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${INPUT}: ${name} has no Shift_JIS form")
  endif()
  file(READ "${scratch}.sjis" hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR byte_count "${hex_length} / 2")
  string(REGEX REPLACE "(..)" "\\\\x\\1" escaped "${hex}")
  string(APPEND header "\n// \"${text}\"\ninline constexpr std::string_view ${name}{\"${escaped}\", ${byte_count}};\n")
endforeach()
string(APPEND header "\n}  // namespace zarvek::texts\n")
file(REMOVE "${scratch}" "${scratch}.sjis")

# Rewrite only on change, so that a rebuild does not recompile everything.
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
  if(old STREQUAL header)
    return()
  endif()
endif()
file(WRITE "${OUTPUT}" "${header}")
