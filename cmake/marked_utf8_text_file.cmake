# Turns the UTF-8 text file INPUT into OUTPUT in the form that Notepad opens
# as it is on a Windows of any language: UTF-8 behind its byte-order mark,
# with CR LF line ends. Run with cmake -P.
file(READ "${INPUT}" text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
string(ASCII 239 187 191 mark)
file(WRITE "${OUTPUT}" "${mark}${text}")
