# The release package of the Windows program: one ZIP archive,
# zarvek-<version>-win64.zip, holding a folder with zarvek.exe, the
# operator's guide in Japanese (README-ja.txt), the README and the sample
# data sets side by side, so that an operator can unpack it,
# start zarvek.exe there and answer dataA.csv and dataB.csv.
#
#   cmake --build out/mingw --target package
#
# Other builds make no package.
if(NOT WIN32)
  return()
endif()

install(TARGETS zarvek RUNTIME DESTINATION .)

# The guide is kept readable as UTF-8 in docs/guide-ja.txt.
set(ZARVEK_GUIDE ${CMAKE_CURRENT_BINARY_DIR}/README-ja.txt)
add_custom_command(
  OUTPUT ${ZARVEK_GUIDE}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${CMAKE_CURRENT_SOURCE_DIR}/docs/guide-ja.txt
          -DOUTPUT=${ZARVEK_GUIDE} -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/sjis_text_file.cmake
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/docs/guide-ja.txt
          ${CMAKE_CURRENT_SOURCE_DIR}/cmake/sjis_text_file.cmake
  COMMENT "Encoding the operator's guide as Shift_JIS")
add_custom_target(zarvek_guide ALL DEPENDS ${ZARVEK_GUIDE})
install(FILES ${ZARVEK_GUIDE} DESTINATION .)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/README.md DESTINATION .)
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
include(CPack)
