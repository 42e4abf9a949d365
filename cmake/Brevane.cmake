# Helpers shared by every layer, test and benchmark target.

# Compile options every target of ours gets.
function(brevane_target_defaults target)
  target_compile_options(${target} PRIVATE
    $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Wno-unused-parameter>)
  target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER)
endfunction()

# One precompiled header target shared by all layers: Qt Core and JSON
# dominate compile time, so they are parsed once.
set(BREVANE_PCH_HEADERS
  <vector> <string> <memory> <map> <unordered_map> <functional> <optional>
  <variant> <string_view> <algorithm>
  <QtCore/QObject> <QtCore/QString> <QtCore/QTimer>
  <nlohmann/json.hpp>)

# brevane_layer(NAME name DIRS dir... [DEPS target...] [LIBS lib...])
# A layer is a static library holding every .cpp under its source
# directories. Globbing keeps parallel work from fighting over file lists.
function(brevane_layer)
  cmake_parse_arguments(L "" "NAME" "DIRS;DEPS;LIBS" ${ARGN})
  set(sources)
  foreach(dir ${L_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      "${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp"
      "${PROJECT_SOURCE_DIR}/src/${dir}/*.h")
    list(APPEND sources ${found})
  endforeach()
  list(FILTER sources EXCLUDE REGEX "_fuzz\\.cpp$")
  set(has_cpp FALSE)
  foreach(s ${sources})
    if(s MATCHES "\\.cpp$")
      set(has_cpp TRUE)
    endif()
  endforeach()
  if(NOT has_cpp)
    set(stub "${CMAKE_CURRENT_BINARY_DIR}/${L_NAME}_empty.cpp")
    file(WRITE "${stub}" "// layer without sources yet\n")
    list(APPEND sources "${stub}")
  endif()
  add_library(${L_NAME} STATIC ${sources})
  target_include_directories(${L_NAME} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${L_NAME} PUBLIC ${L_DEPS} ${L_LIBS})
  brevane_target_defaults(${L_NAME})
  target_precompile_headers(${L_NAME} PRIVATE ${BREVANE_PCH_HEADERS})
endfunction()

# brevane_test(NAME name DIRS dir... LIBS target... [GUI])
# One GoogleTest executable per layer, holding every *_test.cpp under the
# given directories of tests/.
function(brevane_test)
  cmake_parse_arguments(T "GUI" "NAME" "DIRS;LIBS" ${ARGN})
  set(sources)
  foreach(dir ${T_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${T_NAME} ${sources})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} test_support GTest::gtest GTest::gmock)
  target_include_directories(${T_NAME} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  brevane_target_defaults(${T_NAME})
  target_precompile_headers(${T_NAME} PRIVATE ${BREVANE_PCH_HEADERS} <gtest/gtest.h>)
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()
