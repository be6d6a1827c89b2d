# The core's window services for the page.
add_library(web_toolkit STATIC web_toolkit.cpp)
target_include_directories(web_toolkit PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(web_toolkit PUBLIC commands)

# The browser toolkit against a page that records what it is told.
add_executable(web_toolkit_tests ${CMAKE_CURRENT_SOURCE_DIR}/tests/web_toolkit_test.cpp)
target_link_libraries(web_toolkit_tests PRIVATE web_toolkit gtest_main)
target_link_options(web_toolkit_tests PRIVATE -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
  -sEXPORTED_RUNTIME_METHODS=allocateUTF8 --pre-js ${CMAKE_CURRENT_SOURCE_DIR}/tests/page_stub.js)
set_target_properties(web_toolkit_tests PROPERTIES CROSSCOMPILING_EMULATOR "${NODE_RUNNER}"
  LINK_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/page_stub.js)
gtest_discover_tests(web_toolkit_tests DISCOVERY_MODE PRE_TEST TEST_PREFIX web.)
