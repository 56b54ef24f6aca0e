# Adds every child directory that carries a CMakeLists.txt, so a new library
# or plug-in directory is built without editing its parent.
macro(vrk_add_children)
  file(GLOB _vrk_children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _vrk_children)
  foreach(_vrk_child ${_vrk_children})
    if(IS_DIRECTORY ${_vrk_child} AND EXISTS ${_vrk_child}/CMakeLists.txt)
      add_subdirectory(${_vrk_child})
    endif()
  endforeach()
endmacro()

# vrk_test(NAME SOURCES a.cpp b.cpp LIBS x y [LABELS l1 l2])
# A GoogleTest program registered with CTest, one CTest entry per test case.
function(vrk_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  # Tests find the checked-in simulated servers and the built plug-ins here.
  target_compile_definitions(${name} PRIVATE VRK_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                             VRK_BUILD_DIR="${CMAKE_BINARY_DIR}")
  if(T_LABELS)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${T_LABELS}")
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# vrk_bench(NAME SOURCES ... LIBS ...): a Google Benchmark program (not run by CTest).
function(vrk_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark QUIET)
  if(NOT benchmark_FOUND)
    return()
  endif()
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark Threads::Threads)
endfunction()
