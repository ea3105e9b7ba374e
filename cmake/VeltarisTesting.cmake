# Registers one Qt Test executable with CTest, in the environment every test expects:
# no display, and the folder of the shared fixtures.
function(veltaris_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  # tests/common's set-up speaks the regional settings of basis.
  target_link_libraries(${name} PRIVATE Qt6::Test basis ${ARG_LIBRARIES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/common)
  target_compile_definitions(${name} PRIVATE
    VELTARIS_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
    VELTARIS_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
endfunction()
