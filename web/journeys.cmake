# The browser journeys: the site in headless Chromium and Firefox through puppeteer-core, which
# scripts/web-journey-deps.sh installs into journeys/ from web/tests/package-lock.json. The
# saves are compared with the desktop build's own writers (its save_driver).
set(TESSARY_SAVE_DRIVER ${PROJECT_SOURCE_DIR}/build/tests/save_driver CACHE FILEPATH
    "the desktop build's save_driver, whose files the browser's must equal")
set(journeys ${CMAKE_CURRENT_SOURCE_DIR}/tests/journeys.js)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${journeys})
# web.journey.NAME in Chromium, web.firefox.NAME in Firefox ESR.
foreach(browser chromium firefox)
  execute_process(COMMAND ${NODE} ${journeys} --list --browser ${browser}
                  OUTPUT_VARIABLE journey_names OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE "\n" ";" journey_names "${journey_names}")
  set(prefix web.journey)
  if(browser STREQUAL "firefox")
    set(prefix web.firefox)
  endif()
  foreach(name IN LISTS journey_names)
    add_test(NAME ${prefix}.${name}
             COMMAND ${PROJECT_SOURCE_DIR}/tests/own_home.sh ${NODE} ${journeys} ${name} --browser ${browser})
    set_tests_properties(${prefix}.${name} PROPERTIES TIMEOUT 180 ENVIRONMENT
      "NODE_PATH=${CMAKE_BINARY_DIR}/journeys/node_modules;TESSARY_SITE=${SITE};TESSARY_SAVE_DRIVER=${TESSARY_SAVE_DRIVER};TESSARY_ARTIFACTS=${CMAKE_BINARY_DIR}/journey-artifacts")
  endforeach()
endforeach()
# Run by hand, with no folder for screenshots named, a journey writes nothing where it starts
# (here the test's temporary folder, which must be left empty).
add_test(NAME web.journey_by_hand
         COMMAND ${PROJECT_SOURCE_DIR}/tests/own_home.sh sh -c "cd \"$TMPDIR\" && exec \"$@\""
                 sh ${NODE} ${journeys} start)
set_tests_properties(web.journey_by_hand PROPERTIES TIMEOUT 180 ENVIRONMENT
  "NODE_PATH=${CMAKE_BINARY_DIR}/journeys/node_modules;TESSARY_SITE=${SITE}")
# The guide's picture of the page is what the page shows now, and shows what the desktop does.
add_test(NAME web.guide_picture
         COMMAND ${PROJECT_SOURCE_DIR}/tests/own_home.sh ${NODE} ${PROJECT_SOURCE_DIR}/docs/make_web_picture.js --check)
set_tests_properties(web.guide_picture PROPERTIES TIMEOUT 120 ENVIRONMENT
  "NODE_PATH=${CMAKE_BINARY_DIR}/journeys/node_modules;TESSARY_SITE=${SITE}")
