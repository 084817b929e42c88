# velkari_add_test(<name> SOURCES <files...> [LIBS <targets...>] [PLATFORM <qpa platform>])
# One GoogleTest executable, discovered into CTest without a display (PLATFORM: another
# offscreen setting, such as a screen of a given size).
include(GoogleTest)
find_package(GTest QUIET)

function(velkari_add_test name)
  cmake_parse_arguments(ARG "" "PLATFORM" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_PLATFORM)
    set(ARG_PLATFORM offscreen)
  endif()
  if(NOT ARG_SOURCES)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
  target_link_libraries(${name} PRIVATE velkari_test_main ${ARG_LIBS})
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=${ARG_PLATFORM};LC_ALL=C.UTF-8" TIMEOUT 120)
endfunction()
