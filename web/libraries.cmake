# zlib and libpng built for the web by scripts/web-deps.sh, which files/ links instead of the
# system's.
set(TESSARY_WEB_DEPS ${CMAKE_BINARY_DIR}/deps CACHE PATH "zlib and libpng built for the web")
add_library(ZLIB::ZLIB STATIC IMPORTED)
set_target_properties(ZLIB::ZLIB PROPERTIES
  IMPORTED_LOCATION ${TESSARY_WEB_DEPS}/lib/libz.a
  INTERFACE_INCLUDE_DIRECTORIES ${TESSARY_WEB_DEPS}/include)
add_library(PNG::PNG STATIC IMPORTED)
set_target_properties(PNG::PNG PROPERTIES
  IMPORTED_LOCATION ${TESSARY_WEB_DEPS}/lib/libpng16.a
  INTERFACE_INCLUDE_DIRECTORIES ${TESSARY_WEB_DEPS}/include
  INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)
