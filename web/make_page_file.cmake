# Writes a file of the page from its template, the core's constants in place of their names:
# "@kProgramVersion@" becomes 0.9c, "@kCanvasWidth@" 512.
#   cmake -DHEADERS=geometry.h,...,program_version.h -DTEMPLATE=index.html.in -DOUTPUT=index.html -P make_page_file.cmake
include(${CMAKE_CURRENT_LIST_DIR}/core_constants.cmake)
string(REPLACE "," ";" headers "${HEADERS}")
read_core_constants(${headers})
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
