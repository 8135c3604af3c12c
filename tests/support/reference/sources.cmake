# The shared reference's sources, for the tests and the fuzz targets.
set(ZARVEK_REFERENCE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/data_sets.cc
  ${CMAKE_CURRENT_LIST_DIR}/join.cc
  ${CMAKE_CURRENT_LIST_DIR}/console.cc
  ${CMAKE_CURRENT_LIST_DIR}/result_file.cc)
