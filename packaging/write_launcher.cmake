# Run by the install: the launcher, naming the program where the install's prefix puts it.
# A desktop lists no launcher whose program is not on its search path, and a prefix the install
# makes (~/.local/bin) is on none until the next login. Set by the caller: TEMPLATE, OUTPUT,
# BIN_DIR and DATA_DIR (the two under the prefix).
string(REGEX REPLACE "/+$" "" prefix "${CMAKE_INSTALL_PREFIX}")
set(program "${prefix}/${BIN_DIR}/tessary-painter")
# As a desktop entry's command wants it: a path with a space or another reserved character in
# double quotes, where a backslash, ", ` and $ are escaped by a backslash, which the file's own
# escaping doubles again. A % would be written %%, which desktops look for as it stands: such a
# path gives the program's name alone, found once its folder is on the search path.
if(program MATCHES "%")
  set(program tessary-painter)
elseif(program MATCHES "[ \t\"'\\\\><~|&;$*?#()`]")
  string(REPLACE "\\" "\\\\\\\\" program "${program}")
  foreach(character "\"" "`" "$")
    string(REPLACE "${character}" "\\\\${character}" program "${program}")
  endforeach()
  set(program "\"${program}\"")
endif()
set(bindir_program "${program}")
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${DATA_DIR}/applications" TYPE FILE FILES "${OUTPUT}")
