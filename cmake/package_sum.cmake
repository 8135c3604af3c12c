# Run by CPack after it has made the package: writes the SHA-256 sum of
# each package file beside it, as <file>.sha256 in the form that
# "sha256sum -c" reads (the sum, two blanks, the file's name), so that a
# downloaded zip can be checked before it is unpacked. The packages are
# still in CPack's work folder then; the sums go where CPack puts them.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  file(SHA256 ${package} sum)
  get_filename_component(name ${package} NAME)
  file(WRITE ${CPACK_PACKAGE_DIRECTORY}/${name}.sha256 "${sum}  ${name}\n")
endforeach()
