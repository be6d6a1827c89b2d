# Puts the browser's compile hint at the top of emscripten's glue (painter.js): most of the glue
# runs at start, so the browser compiles all of it while the module is fetched rather than each
# function when it is first called.
#   cmake -DGLUE=painter.js -P compile_hint.cmake
set(hint "//# allFunctionsCalledOnLoad")
file(READ ${GLUE} glue)
string(FIND "${glue}" "${hint}" at)
if(NOT at EQUAL 0)
  file(WRITE ${GLUE} "${hint}\n${glue}")
endif()
