# Helpers shared by every layer, test and benchmark target.

# Compile options every target of ours gets.
function(brevane_target_defaults target)
  # Unity batches include their sources by absolute path, so __FILE__ (in
  # every test assertion) would name the clone's folder and no other clone
  # could reuse the compile: the macro names the path within the repository.
  target_compile_options(${target} PRIVATE
    $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Wno-unused-parameter -fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=>)
  target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER)
endfunction()

# Unity batches: sources are compiled in batches of a few files of one
# directory, so the heavy headers (Qt, JSON, the toolkit) are parsed once per
# batch rather than once per file, and an edit rebuilds only its own batch.
option(BREVANE_UNITY "Compile sources in per-directory unity batches" ON)
set(BREVANE_UNITY_BATCH 8 CACHE STRING "Most source files in one unity batch")

# brevane_unity(target sources...)
# Groups the given sources by directory into batches of at most
# BREVANE_UNITY_BATCH files. Group names are stable, so ccache keeps hitting
# for batches whose files did not change.
function(brevane_unity target)
  if(NOT BREVANE_UNITY)
    return()
  endif()
  set(counts)
  foreach(src ${ARGN})
    if(NOT src MATCHES "\\.cpp$")
      continue()
    endif()
    # A using-directive inside our namespace would reach every later file of
    # the batch and make its names ambiguous: such files compile alone. Test
    # files keep theirs at global scope or in a function, so they batch.
    file(STRINGS "${src}" directives REGEX "^using namespace ")
    list(FILTER directives EXCLUDE REGEX "std")
    if(directives AND NOT src MATCHES "/tests/")
      set_source_files_properties("${src}" TARGET_DIRECTORY ${target}
        PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      continue()
    endif()
    get_filename_component(dir "${src}" DIRECTORY)
    file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}" "${dir}")
    string(MAKE_C_IDENTIFIER "${rel}" key)
    if(NOT DEFINED count_${key})
      set(count_${key} 0)
    endif()
    math(EXPR batch "${count_${key}} / ${BREVANE_UNITY_BATCH}")
    math(EXPR count_${key} "${count_${key}} + 1")
    set_source_files_properties("${src}" TARGET_DIRECTORY ${target}
      PROPERTIES UNITY_GROUP "${key}_${batch}")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()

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
  brevane_unity(${L_NAME} ${sources})
endfunction()

# brevane_test(NAME name DIRS dir... LIBS target...)
# One GoogleTest executable per layer, holding every *_test.cpp under the
# given directories of tests/.
function(brevane_test)
  cmake_parse_arguments(T "" "NAME" "DIRS;LIBS" ${ARGN})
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
  # Test code is compiled without optimisation: it builds in half the time,
  # and the code under test keeps the flags of its layer.
  target_compile_options(${T_NAME} PRIVATE -O0)
  # Every test file sees the test framework first, as in a batch one file's
  # using-directive could otherwise make the framework's own names ambiguous.
  target_compile_options(${T_NAME} PRIVATE -include gmock/gmock.h)
  brevane_unity(${T_NAME} ${sources})
  # One CTest entry per executable: a process per test case would spend most
  # of the run starting processes. Failures print in full, passes briefly.
  add_test(NAME ${T_NAME} COMMAND ${T_NAME} --gtest_brief=1)
  set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
