# The browser edition: the painter (page_api, web_toolkit) with the page in site/, as a static
# folder any web server can serve. The page's modules, style sheets and emscripten's glue are
# put together in page/ first; the site gets them bundled: index.html with the style and the
# page's script in it, core.js with the glue, which the page imports.
set(SITE ${CMAKE_BINARY_DIR}/site)
set(PAGE ${CMAKE_BINARY_DIR}/page)
find_program(ESBUILD esbuild REQUIRED)
add_executable(painter page_api.cpp)
target_link_libraries(painter PRIVATE web_toolkit)
set_target_properties(painter PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PAGE})
target_link_options(painter PRIVATE
  -sENVIRONMENT=web
  -sMODULARIZE=1 -sEXPORT_ES6=1 -sEXPORT_NAME=createPainter
  -sFILESYSTEM=1
  -sEXPORTED_FUNCTIONS=_malloc
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString,FS)
add_custom_command(TARGET painter POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E make_directory ${SITE}
  COMMAND ${CMAKE_COMMAND} -E copy ${PAGE}/painter.wasm ${SITE}/painter.wasm)

set(page_modules page.js core.js elements.js overlays.js update.js layout.js fingers.js menus.js controls.js files.js)
set(site_files index.html manifest.webmanifest core.js painter.wasm)
# The core's constants (the window's layout, the picture's sizes, the name and version) in the
# style sheet's numbers and in the page's files written from their templates.
set(core_headers ${PROJECT_SOURCE_DIR}/picture/geometry.h ${PROJECT_SOURCE_DIR}/picture/palette.h
    ${PROJECT_SOURCE_DIR}/commands/window_layout.h ${PROJECT_SOURCE_DIR}/commands/program_version.h)
string(REPLACE ";" "," core_header_list "${core_headers}")
set(core_constants ${CMAKE_CURRENT_SOURCE_DIR}/core_constants.cmake)
add_custom_command(OUTPUT ${PAGE}/layout.css
  COMMAND ${CMAKE_COMMAND} -DHEADERS=${core_header_list} -DOUTPUT=${PAGE}/layout.css
          -P ${CMAKE_CURRENT_SOURCE_DIR}/make_layout_css.cmake
  DEPENDS ${core_headers} ${core_constants} ${CMAKE_CURRENT_SOURCE_DIR}/make_layout_css.cmake)
# A page file from its template, the core's constants in it.
function(write_page_file template output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DHEADERS=${core_header_list} -DTEMPLATE=${CMAKE_CURRENT_SOURCE_DIR}/site/${template}
            -DOUTPUT=${output} -P ${CMAKE_CURRENT_SOURCE_DIR}/make_page_file.cmake
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/site/${template} ${core_headers} ${core_constants}
            ${CMAKE_CURRENT_SOURCE_DIR}/make_page_file.cmake)
endfunction()
write_page_file(index.html.in ${PAGE}/index.html)
write_page_file(manifest.webmanifest.in ${SITE}/manifest.webmanifest)
set(page_sources)
set(site_outputs)
foreach(file IN LISTS page_modules ITEMS painter.css)
  add_custom_command(OUTPUT ${PAGE}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/site/${file} ${PAGE}/${file}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/site/${file})
  list(APPEND page_sources ${PAGE}/${file})
endforeach()
# The toolbar's drawings go into the page's markup (toolbar_icons.json); the window's are files, at their
# size and large for the app's icon.
file(GLOB toolbar_drawings CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/icon_*.xpm)
file(GLOB window_drawings CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/window_icon_*.xpm)
set(drawings ${toolbar_drawings} ${window_drawings})
set(xpm_to_png ${CMAKE_CURRENT_SOURCE_DIR}/xpm_to_png.py)
set(toolbar_icons ${CMAKE_CURRENT_SOURCE_DIR}/toolbar_icons.py)
add_custom_command(OUTPUT ${PAGE}/toolbar_icons.json
  COMMAND ${PYTHON3} ${toolbar_icons} ${PAGE}/toolbar_icons.json ${toolbar_drawings}
  DEPENDS ${toolbar_drawings} ${toolbar_icons} ${xpm_to_png})
foreach(drawing IN LISTS window_drawings)
  get_filename_component(name ${drawing} NAME_WE)
  add_custom_command(OUTPUT ${SITE}/icons/${name}.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${SITE}/icons
    COMMAND ${PYTHON3} ${xpm_to_png} ${drawing} ${SITE}/icons/${name}.png
    DEPENDS ${drawing} ${xpm_to_png})
  list(APPEND site_outputs ${SITE}/icons/${name}.png)
  list(APPEND site_files icons/${name}.png)
endforeach()
# One module each, minified: the core's (core.js and the glue) and the page's, which imports
# the core's as it is, so that the tests' look at the core reaches the very one the page runs.
set(esbuild_options --bundle --format=esm --minify --log-level=warning)
add_custom_command(OUTPUT ${SITE}/core.js
  COMMAND ${ESBUILD} ${PAGE}/core.js ${esbuild_options} --outfile=${SITE}/core.js
  DEPENDS ${page_sources} painter)
add_custom_command(OUTPUT ${PAGE}/page.bundle.js
  COMMAND ${ESBUILD} ${PAGE}/page.js ${esbuild_options} --external:./core.js --outfile=${PAGE}/page.bundle.js
  DEPENDS ${page_sources})
# The window's controls written into the page from the core's tables, by a build of the tables
# that runs under node.
add_executable(window_tables window_tables.cpp)
target_link_libraries(window_tables PRIVATE commands)
target_link_options(window_tables PRIVATE -sENVIRONMENT=node)
set(window_markup ${CMAKE_CURRENT_SOURCE_DIR}/window_markup.js)
add_custom_command(OUTPUT ${PAGE}/window.html
  COMMAND ${NODE} ${window_markup} $<TARGET_FILE:window_tables> ${PAGE}/toolbar_icons.json
          ${PAGE}/index.html ${PAGE}/window.html
  DEPENDS window_tables ${PAGE}/toolbar_icons.json ${PAGE}/index.html ${window_markup})
set(inline_page ${CMAKE_CURRENT_SOURCE_DIR}/inline_page.js)
add_custom_command(OUTPUT ${SITE}/index.html
  COMMAND ${NODE} ${inline_page} ${PAGE}/window.html ${PAGE} ${PAGE}/page.bundle.js ${SITE}/index.html
  DEPENDS ${PAGE}/window.html ${PAGE}/layout.css ${PAGE}/painter.css ${PAGE}/page.bundle.js ${inline_page})
list(APPEND site_outputs ${SITE}/index.html ${SITE}/manifest.webmanifest ${SITE}/core.js)
foreach(size 192 512)
  math(EXPR scale "${size} / 32")
  add_custom_command(OUTPUT ${SITE}/icons/app-${size}.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${SITE}/icons
    COMMAND ${PYTHON3} ${xpm_to_png} ${PROJECT_SOURCE_DIR}/resources/window_icon_32.xpm
            ${SITE}/icons/app-${size}.png ${scale}
    DEPENDS ${PROJECT_SOURCE_DIR}/resources/window_icon_32.xpm ${xpm_to_png})
  list(APPEND site_outputs ${SITE}/icons/app-${size}.png)
  list(APPEND site_files icons/app-${size}.png)
endforeach()
string(REPLACE ";" "," site_file_list "${site_files}")
add_custom_command(OUTPUT ${SITE}/sw.js
  COMMAND ${CMAKE_COMMAND} -DSITE=${SITE} -DTEMPLATE=${CMAKE_CURRENT_SOURCE_DIR}/site/sw.js.in
          -DFILES=${site_file_list} -P ${CMAKE_CURRENT_SOURCE_DIR}/make_service_worker.cmake
  DEPENDS ${site_outputs} painter ${CMAKE_CURRENT_SOURCE_DIR}/site/sw.js.in
          ${CMAKE_CURRENT_SOURCE_DIR}/make_service_worker.cmake)
# Each file but the pictures also gzipped and in brotli, for a server that sends a browser the
# copy it accepts (serve.py does).
set(packed_files ${site_files} sw.js)
list(FILTER packed_files EXCLUDE REGEX "\\.png$")
list(TRANSFORM packed_files APPEND .gz OUTPUT_VARIABLE gzipped)
list(TRANSFORM packed_files APPEND .br OUTPUT_VARIABLE brotli)
list(TRANSFORM gzipped PREPEND ${SITE}/)
list(TRANSFORM brotli PREPEND ${SITE}/)
add_custom_command(OUTPUT ${gzipped} ${brotli}
  COMMAND ${NODE} ${CMAKE_CURRENT_SOURCE_DIR}/compress_site.js ${SITE} ${packed_files}
  DEPENDS ${site_outputs} painter ${SITE}/sw.js ${CMAKE_CURRENT_SOURCE_DIR}/compress_site.js)
add_custom_target(site ALL DEPENDS ${site_outputs} ${SITE}/sw.js ${gzipped} ${brotli})

# What the site sends: no drawing the page never reads, and a small cold load.
add_test(NAME web.no_drawings
         COMMAND ${PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/tests/no_drawings.py ${SITE}/painter.wasm
                 ${drawings})
add_test(NAME web.transfer_size
         COMMAND ${NODE} ${CMAKE_CURRENT_SOURCE_DIR}/tests/transfer_size.js ${SITE} 163840)
