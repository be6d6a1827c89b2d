# Writes the window's layout constants (commands/window_layout.h) as the page's style
# variables: "inline constexpr int kCanvasLeft = 30;" becomes "--canvas-left: 30;", a number
# that painter.css turns into pixels.
#   cmake -DHEADER=window_layout.h -DOUTPUT=layout.css -P make_layout_css.cmake
file(STRINGS ${HEADER} lines REGEX "^inline constexpr int k[A-Za-z]+ = [0-9]+;")
set(css "/* Written from commands/window_layout.h when the page is built. */\n:root {\n")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^inline constexpr int k([A-Za-z]+) = ([0-9]+);.*" "\\1" name "${line}")
  string(REGEX REPLACE "^inline constexpr int k([A-Za-z]+) = ([0-9]+);.*" "\\2" value "${line}")
  string(REGEX REPLACE "([A-Z])" "-\\1" name "${name}")
  string(TOLOWER "${name}" name)
  string(APPEND css "  -${name}: ${value};\n")
endforeach()
file(WRITE ${OUTPUT} "${css}}\n")
