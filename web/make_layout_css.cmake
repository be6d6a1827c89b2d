# Writes the core's numbers (the window's layout, the picture's and the palette's sizes) as the
# page's style variables: kCanvasLeft becomes "--canvas-left: 30;", a number that painter.css
# turns into pixels and the scripts read.
#   cmake -DHEADERS=geometry.h,palette.h,window_layout.h -DOUTPUT=layout.css -P make_layout_css.cmake
include(${CMAKE_CURRENT_LIST_DIR}/core_constants.cmake)
string(REPLACE "," ";" headers "${HEADERS}")
read_core_constants(${headers})
set(css "/* Written from the core's headers when the page is built. */\n:root {\n")
foreach(constant IN LISTS CORE_INTS)
  string(REGEX REPLACE "^k" "" name "${constant}")
  string(REGEX REPLACE "([A-Z])" "-\\1" name "${name}")
  string(TOLOWER "${name}" name)
  string(APPEND css "  -${name}: ${${constant}};\n")
endforeach()
file(WRITE ${OUTPUT} "${css}}\n")
