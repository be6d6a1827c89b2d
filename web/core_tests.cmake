# The core's portable tests (tests/core_tests.cmake) under node, its file system in memory as a
# browser's is.
include(${PROJECT_SOURCE_DIR}/tests/core_tests.cmake)
add_executable(core_tests_web ${PORTABLE_CORE_TESTS})
target_include_directories(core_tests_web PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(core_tests_web PRIVATE commands gtest_main)
target_link_options(core_tests_web PRIVATE -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
set_target_properties(core_tests_web PROPERTIES CROSSCOMPILING_EMULATOR "${NODE_RUNNER}")
gtest_discover_tests(core_tests_web DISCOVERY_MODE PRE_TEST TEST_PREFIX web.)
