# Every test file is registered through vrk_add_test, so that none is left out:
# tests/CMakeLists.txt fails the configure step when a *_test.cc file under
# tests/ has not been registered.
include(GoogleTest)
set_property(GLOBAL PROPERTY VRK_REGISTERED_TESTS "")

function(vrk_add_test name)
  # FILTER: a gtest filter of the cases that run (the Windows list leaves
  # out the cases that cannot apply there).
  cmake_parse_arguments(T "" "FILTER" "SOURCES;LIBS" ${ARGN})
  if(NOT T_FILTER)
    set(T_FILTER "*")
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} vrk_platform GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  # The test code itself is built without optimisation and with line tables
  # only: it compiles two to three times faster, and what it tests (the
  # libraries and the programs) keeps the build's own flags.
  target_compile_options(${name} PRIVATE -O0 -g1)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER ${T_FILTER}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  foreach(src ${T_SOURCES})
    get_filename_component(abs ${src} ABSOLUTE)
    set_property(GLOBAL APPEND PROPERTY VRK_REGISTERED_TESTS ${abs})
  endforeach()
endfunction()

function(vrk_check_all_tests_registered)
  file(GLOB_RECURSE all_tests ${PROJECT_SOURCE_DIR}/tests/*_test.cc)
  get_property(registered GLOBAL PROPERTY VRK_REGISTERED_TESTS)
  foreach(t ${all_tests})
    if(NOT VRK_WITH_UI AND t MATCHES "/tests/(ui|vrkcvt191|stepcvt|convert|shell)/")
      continue()
    endif()
    # Tests of the Windows parts (win32_*) are built by the Windows edition only.
    if(NOT WIN32 AND t MATCHES "/win32_[^/]*_test\\.cc$")
      continue()
    endif()
    if(NOT t IN_LIST registered)
      message(FATAL_ERROR "test file not registered with vrk_add_test: ${t}")
    endif()
  endforeach()
endfunction()
