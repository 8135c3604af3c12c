# The release package of the Windows program: one ZIP archive,
# zarvek-<version>-win64.zip, holding a folder with zarvek.exe, the
# operator's guide in Japanese (README-ja.txt), the notes on installing and
# running it on Windows (README-en.txt) and the sample data sets side by
# side, so that an operator can unpack it, start zarvek.exe there and
# answer dataA.csv and dataB.csv. Beside it, zarvek-<version>-win64.zip.sha256
# holds its SHA-256 sum.
#
#   cmake --build out/mingw --target package
#
# Other builds make no package.
if(NOT WIN32)
  return()
endif()

install(TARGETS zarvek RUNTIME DESTINATION .)

# The operator documents are kept as UTF-8 with LF line ends in docs/ and
# packaged as text that Notepad opens as it is, with CR LF line ends: the
# guide in Shift_JIS for a Japanese Windows, the notes on installing in
# UTF-8 behind its byte-order mark for a Windows of any language. form names
# the script that writes it.
function(zarvek_operator_document source packaged form)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${packaged})
  set(script ${CMAKE_CURRENT_SOURCE_DIR}/cmake/${form}_text_file.cmake)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${CMAKE_CURRENT_SOURCE_DIR}/${source} -DOUTPUT=${output}
            -P ${script}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${source} ${script}
    COMMENT "Encoding ${source} as ${packaged}")
  string(MAKE_C_IDENTIFIER ${packaged} target)
  add_custom_target(zarvek_${target} ALL DEPENDS ${output})
  install(FILES ${output} DESTINATION .)
endfunction()
zarvek_operator_document(docs/guide-ja.txt README-ja.txt sjis)
zarvek_operator_document(docs/windows.md README-en.txt marked_utf8)
file(GLOB ZARVEK_SAMPLE_DATA_SETS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/examples/*.csv)
install(FILES ${ZARVEK_SAMPLE_DATA_SETS} DESTINATION .)

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(ZARVEK_PACKAGE_SYSTEM win64)
else()
  set(ZARVEK_PACKAGE_SYSTEM win32)
endif()

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME zarvek)
set(CPACK_PACKAGE_VENDOR zarvek)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME zarvek-${PROJECT_VERSION}-${ZARVEK_PACKAGE_SYSTEM})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
# Debug information stays in the build tree.
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/cmake/package_sum.cmake)
include(CPack)
