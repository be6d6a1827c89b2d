# The core's tests, listed once for the desktop's core_tests and the web build's.
# Portable: they need neither native tools nor other processes, so node runs them too.
set(PORTABLE_CORE_TESTS
  picture/canvas_render_test.cpp
  picture/colors_test.cpp
  picture/picture_model_test.cpp
  picture/swatches_test.cpp
  tools/shapes_test.cpp
  tools/tool_handlers_test.cpp
  tools/redraw_property_test.cpp
  files/ensure_extension_test.cpp
  files/file_commands_test.cpp
  files/chequer_routine_test.cpp
  commands/accessible_names_test.cpp
  commands/command_table_test.cpp
  commands/color_tooltip_rule_test.cpp
  commands/pending_frame_test.cpp
  commands/message_lines_test.cpp
  commands/palette_keys_test.cpp
  commands/pointer_clicks_test.cpp
)
# The desktop's alone: files checked with the native tools, saves as another user, in other
# processes and against the kernel's own calls.
set(NATIVE_CORE_TESTS
  files/formats_test.cpp
  files/open_race_test.cpp
  files/safe_save_test.cpp
  files/save_protection_test.cpp
)
list(TRANSFORM PORTABLE_CORE_TESTS PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
list(TRANSFORM NATIVE_CORE_TESTS PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
