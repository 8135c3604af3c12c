# Turns the UTF-8 text file INPUT into OUTPUT in the form that Notepad on a
# Japanese Windows opens as it is: Shift_JIS (code page 932) with CR LF line
# ends. Run with cmake -P.
find_program(ICONV iconv REQUIRED)

file(READ "${INPUT}" text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
set(scratch "${OUTPUT}.crlf")
file(WRITE "${scratch}" "${text}")
execute_process(COMMAND "${ICONV}" -f UTF-8 -t CP932 "${scratch}"
                OUTPUT_FILE "${OUTPUT}" RESULT_VARIABLE failed)
file(REMOVE "${scratch}")
if(failed)
  file(REMOVE "${OUTPUT}")
  message(FATAL_ERROR "${INPUT} has text without a Shift_JIS form")
endif()
