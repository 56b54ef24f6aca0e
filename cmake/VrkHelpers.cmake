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

# The host object manager finds plug-ins through registration and schema
# files (formats in platform/cimom/README.md).  Production plug-ins place
# theirs in <build>/lib/cimom/, test plug-ins (TEST) in <build>/lib/cimom-test/
# or in <build>/lib/<DIRECTORY>/, which the host reads only when asked to.
# Library names in a registration file are resolved in the parent of that
# directory (<build>/lib).
#
# vrk_plugin_registration(<target> <regfile> <schemafile> [TEST] [DIRECTORY <name>])
function(vrk_plugin_registration target regfile schemafile)
  cmake_parse_arguments(R "TEST" "DIRECTORY" "" ${ARGN})
  set(_dir ${CMAKE_BINARY_DIR}/lib/cimom)
  if(R_TEST)
    set(_dir ${CMAKE_BINARY_DIR}/lib/cimom-test)
  endif()
  if(R_DIRECTORY)
    set(_dir ${CMAKE_BINARY_DIR}/lib/${R_DIRECTORY})
  endif()
  get_filename_component(_reg ${regfile} ABSOLUTE)
  get_filename_component(_schema ${schemafile} ABSOLUTE)
  configure_file(${_reg} ${_dir}/${target}.reg COPYONLY)
  configure_file(${_schema} ${_dir}/${target}.schema COPYONLY)
endfunction()

# vrk_plugin(<target> SOURCES ... [LIBS ...] REGISTRATION <file> SCHEMA <file> [TEST] [DIRECTORY <name>])
# A CMPI plug-in: a shared library lib<target>.so in <build>/lib, with its
# registration and schema lines placed where the host reads them.
function(vrk_plugin name)
  cmake_parse_arguments(P "TEST" "REGISTRATION;SCHEMA;DIRECTORY" "SOURCES;LIBS" ${ARGN})
  if(NOT P_REGISTRATION OR NOT P_SCHEMA)
    message(FATAL_ERROR "vrk_plugin(${name}): REGISTRATION and SCHEMA are required")
  endif()
  add_library(${name} SHARED ${P_SOURCES})
  # Without unique symbols (which GCC gives inline variables and template
  # statics) a plug-in can be unloaded and loaded afresh.
  target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>)
  # A plug-in exports its entry points (and a test plug-in its controls)
  # only.  Were its copies of inline functions, type information and
  # template code visible, the shared libraries it loads (libVRKCommon, the
  # wrapper) would bind to them, and the dynamic loader would then keep the
  # first plug-in loaded for the life of the process: a second host in the
  # process would find that plug-in as the first host left it.
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  if(P_LIBS)
    target_link_libraries(${name} PRIVATE ${P_LIBS})
  endif()
  set(_where)
  if(P_TEST)
    list(APPEND _where TEST)
  endif()
  if(P_DIRECTORY)
    list(APPEND _where DIRECTORY ${P_DIRECTORY})
  endif()
  vrk_plugin_registration(${name} ${P_REGISTRATION} ${P_SCHEMA} ${_where})
endfunction()

# vrk_device_standin(<target>)
# A simulated-device stand-in: a shared library that registers its device kind
# with the device seam when it is loaded (platform/sys/README.md).  The host
# library loads every stand-in named this way, so the nodes a simulated server
# describes are there in every cimhost run, in the demo and in the host tests.
function(vrk_device_standin target)
  set_property(GLOBAL APPEND PROPERTY VRK_DEVICE_STANDINS ${target})
endfunction()

# vrk_link_device_standins(<host target>): called once, after every directory
# is added, to link the stand-ins into the host library.
function(vrk_link_device_standins host)
  get_property(_standins GLOBAL PROPERTY VRK_DEVICE_STANDINS)
  if(_standins)
    target_link_libraries(${host} PRIVATE ${_standins})
  endif()
endfunction()
