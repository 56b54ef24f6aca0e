# Helpers every CMakeLists.txt of the suite builds with.  A new directory
# with a CMakeLists.txt under platform/, common/*/ or tests/ is added by its
# parent's vrk_add_children(); nothing else is edited.
#
# A data library (a directory under common/ManagedResource*/ or platform/):
#
#   vrk_library(VRKPCIMRA
#       SOURCES PCIDeviceMRADataObject.cpp PCISlotMRADataObject.cpp
#       PUBLIC  VRKPCIMRI VRKPhysloc      # what its headers expose
#       PRIVATE vrksys)                   # what only its sources call
#   add_subdirectory(tests)               # vrk_test(...) lines
#
# A plug-in and its tests (a directory under common/Providers/):
#
#   vrk_plugin(VRKFanProvider
#       SOURCES VRKFanPlugin.cpp VRKFanProvider.cpp VRK_Fan.cpp
#       LIBS VRKCommon VRKCmpiCpp VRKPhysloc VRKMPMRA
#       REGISTRATION VRKFanProvider.reg
#       SCHEMA VRKFanProvider.schema)
#   vrk_plugin_tests(VRKFanProvider
#       TESTS FanClassesTest FanThreadsTest     # tests/<name>.cpp each
#       SOURCES tests/FanSession.cpp            # shared by every test
#       LIBS vrkcimom VRKCommon VRKMPMRA
#       REGISTRATIONS cimom-fan)                # host + this plug-in only
#
# The tests then start the host on VRK_BUILD_DIR "/lib/cimom-fan" alone
# (HostConfig::registrationDirs).  A plug-in exports only its entry points,
# so a test that calls the plug-in's classes directly links the plug-in's
# code, the archive <plug-in>_code of its compiled objects (the linker takes
# the objects the test uses).  A test program whose name ends in ThreadsTest
# also runs under ThreadSanitizer in CI.
#
# Each source is compiled once in a build tree (see "one compile per
# source" below): a test, benchmark, program or test helper library that
# needs a source of a library, plug-in or test helper library links that
# code; naming the source in its own SOURCES fails the configure with the
# target to link.  The SOURCES shared by the tests of a vrk_plugin_tests
# call are one library.  The CTest test BuildCompilesEachSourceOnce fails on
# a source compiled twice.
# A program of the suite is a vrk_program(<name> SOURCES ... LIBS ...).
# Libraries, plug-ins and programs declared this way install themselves
# (cmake --install; the layout is below), and are built from no source of a
# tests/ directory (the configure fails on one, see "no test code in what
# ships" below).
# A header with a binary record (ioctl buffer, driver or socket record,
# firmware structure) is added to VRK_LAYOUT_HEADERS in
# tests/ILP32/CMakeLists.txt, so its layout is checked as 32-bit code too.
#
# Every target names what it links where it is used: a library lists the
# libraries its own code calls, not the ones its users need, and a test the
# plug-ins and programs it runs (DEPENDS, PLUGINS).  A name that is not a
# target of the build fails the configure with that name (a missing
# directory, a misspelt library), so a plug-in and its tests are never left
# out silently.

# Link names must be targets: a missing library is a configure error naming
# it instead of a "-lname" the linker trips over later, or a plug-in that
# silently lacks a dependency.
set(CMAKE_LINK_LIBRARIES_ONLY_TARGETS ON)
# The dynamic loader's library (dlopen), as a target so it passes the check.
add_library(VRK::dl INTERFACE IMPORTED)
set_target_properties(VRK::dl PROPERTIES INTERFACE_LINK_LIBRARIES "${CMAKE_DL_LIBS}")

# ---- installed layout (cmake --install BUILD --prefix DIR) --------------------
# Every directory is relative to the prefix, so --prefix moves everything.
# The helpers below install what they declare: a shared vrk_library in lib/,
# a vrk_plugin in the provider directory with its registration and schema
# files in the registration directory, a vrk_program in bin/.  Each finds the
# others through a relative RPATH ($ORIGIN), so no path of the build tree
# stays in an installed file.
set(VRK_INSTALL_BINDIR bin)
set(VRK_INSTALL_LIBDIR lib)
set(VRK_INSTALL_PROVIDERDIR lib/vrk)            # the plug-ins
set(VRK_INSTALL_REGISTRATIONDIR lib/vrk/cimom)  # their .reg and .schema files
set(VRK_INSTALL_INCLUDEDIR include/vrk)         # headers for plug-in authors
set(VRK_INSTALL_DATADIR opt/qze/qze-vrk)        # the suite's install directory
set(VRK_INSTALL_SERVERSDIR share/vrk/servers)   # the built-in simulated servers

# deliverables: every library, plug-in and program that installs itself
# (below), without the tests, test plug-ins and benchmarks: what a run of the
# suite needs, built by `cmake --build BUILD --target deliverables`.
add_custom_target(deliverables)

# _vrk_install_target(<target> <TYPE> <dir>): installs <target> (TYPE LIBRARY
# or RUNTIME) in <dir>, where it finds lib/ through an $ORIGIN-relative
# RUNPATH.  In the build tree it runs with <build>/lib alone: the build
# RUNPATH is that directory padded with "/" (which the dynamic loader drops)
# to the length of the installed one, so the installation writes the
# installed RUNPATH in place of it.  CMake's own padding would be ":", an
# empty entry, which the loader takes for the working directory: every
# library not yet loaded would then also be looked for wherever the program
# is started.
function(_vrk_install_target target type dir)
  file(RELATIVE_PATH _up /vrk/${dir} /vrk/${VRK_INSTALL_LIBDIR})
  string(REGEX REPLACE "/$" "" _up "${_up}")
  if(_up STREQUAL "")
    set(_rpath "$ORIGIN")
  else()
    set(_rpath "$ORIGIN/${_up}")
  endif()
  # One "/" at least: the linker may then keep no other string in the tail
  # of this one, which the installation overwrites.
  set(_build "${CMAKE_BINARY_DIR}/lib/")
  string(LENGTH "${_rpath}" _want)
  string(LENGTH "${_build}" _have)
  while(_have LESS _want)
    string(APPEND _build "/")
    math(EXPR _have "${_have} + 1")
  endwhile()
  set_target_properties(${target} PROPERTIES BUILD_WITH_INSTALL_RPATH ON INSTALL_RPATH "${_build}")
  install(TARGETS ${target} ${type} DESTINATION ${dir})
  add_dependencies(deliverables ${target})
  _vrk_shipped(${target})
  # Not for a program that clears INSTALL_RPATH (a static one has none).
  install(CODE "$<$<BOOL:$<TARGET_PROPERTY:${target},INSTALL_RPATH>>:file(RPATH_SET FILE \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${dir}/$<TARGET_FILE_NAME:${target}>\" NEW_RPATH \"${_rpath}\")>")
endfunction()

# ---- no test code in what ships ---------------------------------------------
# What installs is built from no source of a tests/ directory (the top
# level's or a component's): a test helper that a shipped file needs lives
# beside its user, out of tests/, where the tests still link it.  At the end
# of the configure (_vrk_check_shipped_sources), each target that installs,
# and each program whose output installs (vrk_schema_members), is followed
# through the code it links (libraries of the build, their object
# libraries): a source under a tests/ directory fails the configure, naming
# the shipped target, the target that compiles the source and the source.

# _vrk_shipped(<target>): <target> installs, or its output does.
function(_vrk_shipped target)
  set_property(GLOBAL APPEND PROPERTY VRK_SHIPPED_TARGETS ${target})
endfunction()

function(_vrk_check_shipped_sources)
  get_property(_shipped GLOBAL PROPERTY VRK_SHIPPED_TARGETS)
  foreach(_target ${_shipped})
    _vrk_linked_targets(${_target} _linked WHOLE)
    foreach(_lib ${_target} ${_linked})
      # Its sources, with those of the object libraries it is made of.
      set(_paths)
      get_target_property(_dir ${_lib} SOURCE_DIR)
      get_target_property(_sources ${_lib} SOURCES)
      if(NOT _sources)
        continue()
      endif()
      foreach(_source ${_sources})
        if(_source MATCHES "^\\$<TARGET_OBJECTS:([^>]+)>$")
          get_target_property(_objects_dir ${CMAKE_MATCH_1} SOURCE_DIR)
          get_target_property(_objects ${CMAKE_MATCH_1} SOURCES)
          foreach(_object ${_objects})
            if(NOT _object MATCHES "\\$<")
              get_filename_component(_path ${_object} ABSOLUTE BASE_DIR ${_objects_dir})
              list(APPEND _paths ${_path})
            endif()
          endforeach()
        elseif(NOT _source MATCHES "\\$<")
          get_filename_component(_path ${_source} ABSOLUTE BASE_DIR ${_dir})
          list(APPEND _paths ${_path})
        endif()
      endforeach()
      foreach(_path ${_paths})
        file(RELATIVE_PATH _shown ${CMAKE_SOURCE_DIR} ${_path})
        string(FIND "${_path}/" "${CMAKE_BINARY_DIR}/" _in_build)
        if(_in_build EQUAL 0 OR _shown MATCHES "^\\.\\./")
          continue()
        endif()
        if("/${_shown}" MATCHES "/tests/")
          message(SEND_ERROR "${_target} ships (it or its output installs) but is built from ${_shown}, "
                             "a source of a tests/ directory that ${_lib} compiles: "
                             "move the code it needs out of tests/")
        endif()
      endforeach()
    endforeach()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _vrk_check_shipped_sources)

# vrk_install_headers(<file>...): headers plug-in authors compile against,
# installed side by side in include/vrk/.
function(vrk_install_headers)
  install(FILES ${ARGN} DESTINATION ${VRK_INSTALL_INCLUDEDIR})
endfunction()

# vrk_install_data(<file>...): data files of the suite's install directory.
function(vrk_install_data)
  install(FILES ${ARGN} DESTINATION ${VRK_INSTALL_DATADIR})
endfunction()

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

# ---- one compile per source ------------------------------------------------
# The sources of a library, a plug-in or a test helper library are compiled
# once, in the object library <target>_objects, with <target>'s settings:
# its include directories, definitions and options, those its libraries
# bring, and what a CMakeLists sets on <target> after declaring it.
# <target> is linked from those objects, and so is a second target declared
# on the same code (vrk_library ... OBJECTS <library>, vrk_plugin ... OBJECTS
# <plug-in>).  A test, benchmark or program that needs one of those sources
# links the compiled code: the library, or for a plug-in the archive
# <plug-in>_code of its objects.  Naming the source in its SOURCES (or adding
# it with target_sources) fails the configure, at its end
# (_vrk_compile_once), with the target to link: the source would otherwise
# be the other target's object, compiled with that target's settings and not
# with the definitions or options the user gives it.  The objects are
# position-independent, as a shared object needs them.
function(_vrk_object_library target)
  add_library(${target}_objects OBJECT ${ARGN})
  set_target_properties(${target}_objects PROPERTIES POSITION_INDEPENDENT_CODE ON)
  foreach(_property INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS)
    set_property(TARGET ${target}_objects APPEND PROPERTY ${_property} "$<TARGET_PROPERTY:${target},${_property}>")
  endforeach()
endfunction()

# _vrk_compiled_by(<linked target> <source>...): a user that needs one of
# the sources links <linked target>.  The first target declared on a source
# keeps it (a second compile of it fails BuildCompilesEachSourceOnce).
function(_vrk_compiled_by linked)
  foreach(_source ${ARGN})
    if(NOT _source MATCHES "\\$<")
      get_filename_component(_path ${_source} ABSOLUTE)
      get_property(_by GLOBAL PROPERTY VRK_COMPILED_BY_${_path})
      if(NOT _by)
        set_property(GLOBAL PROPERTY VRK_COMPILED_BY_${_path} ${linked})
      endif()
    endif()
  endforeach()
endfunction()

# _vrk_source_user(<target>): a target whose sources _vrk_compile_once reads.
function(_vrk_source_user target)
  set_property(GLOBAL APPEND PROPERTY VRK_SOURCE_USERS ${target})
endfunction()

# _vrk_refuse_compiled(<user> <base dir> <source>...): a configure error for
# each source of <user> that another target compiles, naming that target.
function(_vrk_refuse_compiled user dir)
  foreach(_source ${ARGN})
    if(_source MATCHES "\\$<")
      continue()
    endif()
    get_filename_component(_path ${_source} ABSOLUTE BASE_DIR ${dir})
    get_property(_by GLOBAL PROPERTY VRK_COMPILED_BY_${_path})
    if(_by AND NOT _by STREQUAL user)
      file(RELATIVE_PATH _shown ${CMAKE_SOURCE_DIR} ${_path})
      message(SEND_ERROR "${user} names ${_shown}, which ${_by} compiles: "
                         "drop it from ${user}'s sources and link ${_by} "
                         "(target_link_libraries(${user} PRIVATE ${_by}))")
    endif()
  endforeach()
endfunction()

# At the end of the configure, when every target is declared: the sources of
# each test, benchmark, program and test helper library (whose sources are
# those of <name>_objects).
function(_vrk_compile_once)
  get_property(_users GLOBAL PROPERTY VRK_SOURCE_USERS)
  foreach(_user ${_users})
    get_target_property(_dir ${_user} SOURCE_DIR)
    get_target_property(_sources ${_user} SOURCES)
    get_target_property(_name ${_user} VRK_USER_NAME)
    if(NOT _name)
      set(_name ${_user})
    endif()
    _vrk_refuse_compiled(${_name} ${_dir} ${_sources})
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _vrk_compile_once)

# vrk_test_library(<name> SOURCES ... [LIBS ...] [INCLUDE <dir>...]
#                  [FOR <test>...])
# Helpers shared by test programs (fixtures, fakes, sessions): a static
# library compiled once, with what a test is compiled with (GoogleTest,
# VRK_SOURCE_DIR and VRK_BUILD_DIR) and its INCLUDE directories, which its
# users get too.  FOR: the tests it is made for; it is also compiled with
# their include directories, definitions and options.
function(vrk_test_library name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;INCLUDE;FOR" ${ARGN})
  # A source some library or plug-in already compiles is linked from it
  # (LIBS); naming it fails the configure (_vrk_compile_once).
  set(_sources ${T_SOURCES})
  if(_sources)
    _vrk_object_library(${name} ${_sources})
    set_target_properties(${name}_objects PROPERTIES VRK_USER_NAME ${name})
    _vrk_source_user(${name}_objects)
    add_library(${name} STATIC $<TARGET_OBJECTS:${name}_objects>)
    set_target_properties(${name} PROPERTIES LINKER_LANGUAGE CXX)
    _vrk_compiled_by(${name} ${_sources})
    target_compile_definitions(${name} PRIVATE VRK_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                               VRK_BUILD_DIR="${CMAKE_BINARY_DIR}")
    foreach(_test ${T_FOR})
      foreach(_property INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS)
        set_property(TARGET ${name}_objects APPEND PROPERTY ${_property} "$<TARGET_PROPERTY:${_test},${_property}>")
      endforeach()
    endforeach()
    set(_scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(_scope INTERFACE)
  endif()
  set(_include)
  foreach(_dir ${T_INCLUDE})
    get_filename_component(_dir ${_dir} ABSOLUTE)
    list(APPEND _include ${_dir})
  endforeach()
  target_include_directories(${name} ${_scope} ${_include})
  target_link_libraries(${name} ${_scope} ${T_LIBS} GTest::gtest Threads::Threads)
endfunction()

# vrk_library(<name> SOURCES ... | OBJECTS <library> [STATIC [STATELESS]] [INCLUDE <dir>]
#             [PUBLIC libs...] [PRIVATE libs...] [HEADERS <file>...])
# A shared library lib<name>.so in <build>/lib, installed in lib/, whose
# headers are the ones next to its sources, or in INCLUDE (STATIC: a
# position-independent archive linked into each user, not installed; into
# one shared object at most, unless STATELESS says that it keeps no state
# of its own, no static variables, so that a copy in each is harmless).
# OBJECTS: made of the compiled sources of another vrk_library of the same
# directory (a static archive of a shared library's code, for a static
# program), which are not compiled again.
# HEADERS are installed for plug-in authors (vrk_install_headers).
function(vrk_library name)
  cmake_parse_arguments(L "STATIC;STATELESS" "INCLUDE;OBJECTS" "SOURCES;PUBLIC;PRIVATE;HEADERS" ${ARGN})
  if(NOT L_SOURCES AND NOT L_OBJECTS)
    message(FATAL_ERROR "vrk_library(${name}): SOURCES or OBJECTS is required")
  endif()
  if(L_STATELESS AND NOT L_STATIC)
    message(FATAL_ERROR "vrk_library(${name}): STATELESS is for a STATIC library")
  endif()
  if(L_OBJECTS)
    set(_objects ${L_OBJECTS}_objects)
  else()
    _vrk_object_library(${name} ${L_SOURCES})
    set(_objects ${name}_objects)
    _vrk_compiled_by(${name} ${L_SOURCES})
  endif()
  if(L_STATIC)
    add_library(${name} STATIC $<TARGET_OBJECTS:${_objects}>)
    set_target_properties(${name} PROPERTIES VRK_STATELESS ${L_STATELESS})
  else()
    add_library(${name} SHARED $<TARGET_OBJECTS:${_objects}>)
  endif()
  set_target_properties(${name} PROPERTIES LINKER_LANGUAGE CXX)
  if(NOT L_INCLUDE)
    set(L_INCLUDE ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  get_filename_component(L_INCLUDE ${L_INCLUDE} ABSOLUTE)
  target_include_directories(${name} PUBLIC ${L_INCLUDE})
  target_link_libraries(${name} PUBLIC ${L_PUBLIC} PRIVATE ${L_PRIVATE})
  if(NOT L_STATIC)
    # The library's calls to its own functions are bound when it is linked,
    # not looked up through the process's objects each time it is loaded
    # (data stays interposable, so a variable is still one object however
    # many libraries refer to it).  A STATIC library is therefore linked into
    # one shared object at most: a copy of its functions in each of two
    # libraries would be two copies of its state.
    target_link_options(${name} PRIVATE "LINKER:-Bsymbolic-functions")
    set_property(GLOBAL APPEND PROPERTY VRK_SHARED_OBJECTS ${name})
    _vrk_install_target(${name} LIBRARY ${VRK_INSTALL_LIBDIR})
  endif()
  if(L_HEADERS)
    vrk_install_headers(${L_HEADERS})
  endif()
endfunction()

# vrk_program(<name> SOURCES ... [LIBS ...]): a program of the suite, in
# <build>/bin and installed in bin/.
function(vrk_program name)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${P_SOURCES})
  _vrk_source_user(${name})
  target_link_libraries(${name} PRIVATE ${P_LIBS})
  _vrk_install_target(${name} RUNTIME ${VRK_INSTALL_BINDIR})
endfunction()

# _vrk_runtime_libraries(<var>): the run-time names (sonames) of the C and
# C++ libraries the compiler links into every C++ program, in its order:
# read from what a small program built with the compiler's own defaults
# needs, so no file name of a particular C or C++ library is assumed.  The
# dynamic loader itself is left out.
function(_vrk_runtime_libraries out)
  if(NOT DEFINED VRK_RUNTIME_LIBRARIES)
    set(_dir ${CMAKE_BINARY_DIR}/CMakeFiles/vrk-runtime-libraries)
    file(WRITE ${_dir}/probe.cpp
         "#include <cmath>\n#include <cstdio>\n#include <stdexcept>\n#include <string>\n"
         "int main(int argc, char** argv) {\n"
         "    try { if (argc > 5) throw std::runtime_error(argv[0]); } catch (const std::exception& e) { std::puts(e.what()); }\n"
         "    return static_cast<int>(std::sqrt(static_cast<double>(std::string(argv[0]).size())));\n}\n")
    try_compile(_built ${_dir}/build ${_dir}/probe.cpp
                LINK_OPTIONS "LINKER:--no-as-needed"
                COPY_FILE ${_dir}/probe
                OUTPUT_VARIABLE _log)
    if(NOT _built)
      message(FATAL_ERROR "cannot link a C++ program to learn the run-time libraries:\n${_log}")
    endif()
    execute_process(COMMAND ${CMAKE_READELF} -d -l ${_dir}/probe OUTPUT_VARIABLE _dynamic RESULT_VARIABLE _rc)
    string(REGEX MATCH "interpreter: ([^]]+)" _interpreter "${_dynamic}")
    get_filename_component(_interpreter "${CMAKE_MATCH_1}" NAME)
    string(REGEX MATCHALL "\\(NEEDED\\)[^[]*\\[[^]]+\\]" _needed "${_dynamic}")
    set(_names)
    foreach(_line ${_needed})
      string(REGEX REPLACE ".*\\[(.*)\\]" "\\1" _name "${_line}")
      if(NOT _name STREQUAL _interpreter)
        list(APPEND _names ${_name})
      endif()
    endforeach()
    if(NOT _rc EQUAL 0 OR NOT _names)
      message(FATAL_ERROR "cannot read the run-time libraries of ${_dir}/probe with ${CMAKE_READELF}")
    endif()
    set(VRK_RUNTIME_LIBRARIES ${_names} CACHE INTERNAL "the C and C++ run-time libraries, by run-time name")
  endif()
  set(${out} ${VRK_RUNTIME_LIBRARIES} PARENT_SCOPE)
endfunction()

# vrk_system_libraries_first(<program> [ALLOCATOR <imported target>]): the
# C and C++ run-time libraries lead <program>'s list of needed libraries, so
# they come first after the program in the process's global search scope.
# Every symbol a library loaded later (a plug-in and the libraries under it)
# takes from them is then found after one or two objects instead of after
# every library the program itself links.  ALLOCATOR: a shared library that
# defines malloc and free comes before the C library, so every object of the
# process, the plug-ins included, allocates from it.  Neither with a
# sanitizer, whose run-time library must lead the list and which brings an
# allocator of its own.
function(vrk_system_libraries_first target)
  cmake_parse_arguments(S "" "ALLOCATOR" "" ${ARGN})
  if(NOT VRK_SANITIZE AND NOT VRK_TSAN)
    set(_allocator "")
    if(S_ALLOCATOR)
      set(_allocator "$<TARGET_FILE:${S_ALLOCATOR}>")
    endif()
    # By their run-time names: the link names of libc and libm can be
    # linker scripts, which would add them at the end of the list.
    _vrk_runtime_libraries(_runtime)
    list(TRANSFORM _runtime PREPEND "-l:")
    target_link_options(${target} PRIVATE "LINKER:--push-state,--no-as-needed" ${_allocator} ${_runtime}
                        "LINKER:--pop-state")
  endif()
endfunction()

# vrk_test(NAME SOURCES a.cpp b.cpp LIBS x y [LABELS l1 l2] [DEPENDS targets...] [WHOLE])
# A GoogleTest program registered with CTest, one CTest entry per test case
# (WHOLE: one entry for the program, whose cases share one costly set-up).
# A program whose name ends in ThreadsTest is labelled "threads" (CI runs
# those under ThreadSanitizer).  DEPENDS: what the tests load or run at run
# time (plug-ins, programs), built before them.
function(vrk_test name)
  cmake_parse_arguments(T "WHOLE" "" "SOURCES;LIBS;LABELS;DEPENDS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  _vrk_source_user(${name})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  # Tests find the checked-in simulated servers and the built plug-ins here.
  target_compile_definitions(${name} PRIVATE VRK_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                             VRK_BUILD_DIR="${CMAKE_BINARY_DIR}")
  if(T_DEPENDS)
    add_dependencies(${name} ${T_DEPENDS})
  endif()
  set(_labels ${T_LABELS})
  if(name MATCHES "ThreadsTest$")
    list(APPEND _labels threads)
  endif()
  list(REMOVE_DUPLICATES _labels)
  if(T_WHOLE)
    add_test(NAME ${name} COMMAND ${name})
    if(_labels)
      set_tests_properties(${name} PROPERTIES LABELS "${_labels}")
    endif()
  elseif(_labels)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${_labels}")
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# vrk_bench(NAME SOURCES ... LIBS ... [DEPENDS targets...]): a Google
# Benchmark program (not run by CTest).
function(vrk_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS;DEPENDS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  _vrk_source_user(${name})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark Threads::Threads)
  target_compile_definitions(${name} PRIVATE VRK_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                             VRK_BUILD_DIR="${CMAKE_BINARY_DIR}")
  if(B_DEPENDS)
    add_dependencies(${name} ${B_DEPENDS})
  endif()
endfunction()

# vrk_load_on_first_use(<target> <imported library> <macro>)
# <target>'s code calls <imported library> through LazyLibrary
# (common/ProviderFramework/LazyLibrary.h) instead of linking it: it compiles
# against the library's headers, and <macro> is defined to the library's
# run-time name ("libcurl.so.4"), taken from the file found (a test that
# checks when the library is loaded uses the same macro).
function(vrk_load_on_first_use target library macro)
  get_target_property(_file ${library} LOCATION)
  file(REAL_PATH "${_file}" _file)
  get_filename_component(_name "${_file}" NAME)
  string(REGEX MATCH "^lib[^.]+\\.so\\.[0-9]+" _soname "${_name}")
  if(NOT _soname)
    message(FATAL_ERROR "cannot tell the run-time name of ${library} from ${_file}")
  endif()
  target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:${library},INTERFACE_INCLUDE_DIRECTORIES>)
  target_compile_definitions(${target} PRIVATE ${macro}="${_soname}")
  target_link_libraries(${target} PRIVATE VRK::dl)
endfunction()

# ---- registration files -----------------------------------------------------
# The host object manager finds plug-ins through registration and schema
# files (formats in platform/cimom/README.md).  A production plug-in's files
# are placed in <build>/lib/cimom/, the directory the host reads by default.
# A test registration directory <build>/lib/<dir>/ holds the host's own files
# and those of the plug-ins a test names, so that test sees no other plug-in.
# Library names in a registration file are resolved in the parent of its
# directory (<build>/lib).

# vrk_plugin_registration(<name> <regfile> <schemafile> [TEST])
# Records the two files of <name> (a plug-in target, or "host" and other
# lines the host serves itself) for the test registration directories, and
# unless TEST places them in <build>/lib/cimom/ and installs them in the
# registration directory.
function(vrk_plugin_registration name regfile schemafile)
  cmake_parse_arguments(R "TEST" "" "" ${ARGN})
  get_filename_component(_reg ${regfile} ABSOLUTE)
  get_filename_component(_schema ${schemafile} ABSOLUTE)
  foreach(_file ${_reg} ${_schema})
    if(NOT EXISTS ${_file})
      message(FATAL_ERROR "registration of ${name}: ${_file} does not exist")
    endif()
  endforeach()
  get_property(_known GLOBAL PROPERTY VRK_REGISTRATIONS)
  if(name IN_LIST _known)
    message(FATAL_ERROR "registration of ${name} is declared twice")
  endif()
  set_property(GLOBAL APPEND PROPERTY VRK_REGISTRATIONS ${name})
  set_property(GLOBAL PROPERTY VRK_REGISTRATION_FILES_${name} ${_reg} ${_schema})
  if(NOT R_TEST)
    configure_file(${_reg} ${CMAKE_BINARY_DIR}/lib/cimom/${name}.reg COPYONLY)
    configure_file(${_schema} ${CMAKE_BINARY_DIR}/lib/cimom/${name}.schema COPYONLY)
    install(FILES ${_reg} DESTINATION ${VRK_INSTALL_REGISTRATIONDIR} RENAME ${name}.reg)
    install(FILES ${_schema} DESTINATION ${VRK_INSTALL_REGISTRATIONDIR} RENAME ${name}.schema)
  endif()
endfunction()

# vrk_test_registrations(<dir> PLUGINS <name>...)
# Makes <build>/lib/<dir>/ with the host's files and those of each named
# registration.  Filled at the end of the configure, so the plug-ins may be
# declared in any directory; a name with no registration fails the configure.
function(vrk_test_registrations dir)
  cmake_parse_arguments(D "" "" "PLUGINS" ${ARGN})
  get_property(_dirs GLOBAL PROPERTY VRK_TEST_REGISTRATION_DIRS)
  if(dir IN_LIST _dirs)
    message(FATAL_ERROR "test registration directory ${dir} is declared twice")
  endif()
  set_property(GLOBAL APPEND PROPERTY VRK_TEST_REGISTRATION_DIRS ${dir})
  set_property(GLOBAL PROPERTY VRK_TEST_REGISTRATION_PLUGINS_${dir} host ${D_PLUGINS})
endfunction()

function(_vrk_fill_test_registrations)
  get_property(_dirs GLOBAL PROPERTY VRK_TEST_REGISTRATION_DIRS)
  foreach(_dir ${_dirs})
    set(_out ${CMAKE_BINARY_DIR}/lib/${_dir})
    # Only the files named now: a plug-in dropped from the list leaves none behind.
    file(GLOB _stale ${_out}/*.reg ${_out}/*.schema)
    get_property(_names GLOBAL PROPERTY VRK_TEST_REGISTRATION_PLUGINS_${_dir})
    foreach(_name ${_names})
      get_property(_files GLOBAL PROPERTY VRK_REGISTRATION_FILES_${_name})
      if(NOT _files)
        message(FATAL_ERROR "test registration directory ${_dir} names ${_name}, "
                            "which no vrk_plugin or vrk_plugin_registration declares")
      endif()
      list(GET _files 0 _reg)
      list(GET _files 1 _schema)
      configure_file(${_reg} ${_out}/${_name}.reg COPYONLY)
      configure_file(${_schema} ${_out}/${_name}.schema COPYONLY)
      list(REMOVE_ITEM _stale ${_out}/${_name}.reg ${_out}/${_name}.schema)
    endforeach()
    if(_stale)
      file(REMOVE ${_stale})
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _vrk_fill_test_registrations)

# vrk_schema_members(<program>): called once, after every directory is
# added.  Once the plug-ins are built, and again when a plug-in, the host, a
# registration or schema file or a built-in server changes, the build runs
# <program> (sim/tools/schema-members): it writes properties.schema, the key
# and property lines of every class a state of a built-in server shows an
# instance or an indication of (sim/tools/served-states/ServedStates.h), into
# <build>/lib/cimom and each test registration directory.  A property added
# in a plug-in's code thus reaches GetClass with no line to write; the
# installation carries the file beside the plug-ins' lines.
function(vrk_schema_members program)
  get_property(_names GLOBAL PROPERTY VRK_REGISTRATIONS)
  get_property(_dirs GLOBAL PROPERTY VRK_TEST_REGISTRATION_DIRS)
  set(_inputs ${program})
  foreach(_name ${_names})
    get_property(_files GLOBAL PROPERTY VRK_REGISTRATION_FILES_${_name})
    list(APPEND _inputs ${_files})
    if(TARGET ${_name})
      list(APPEND _inputs ${_name})
    endif()
  endforeach()
  file(GLOB_RECURSE _servers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/sim/servers/*)
  set(_outputs)
  foreach(_dir cimom ${_dirs})
    list(APPEND _outputs ${CMAKE_BINARY_DIR}/lib/${_dir}/properties.schema)
  endforeach()
  add_custom_command(OUTPUT ${_outputs}
                     COMMAND ${CMAKE_COMMAND} -E env VRK_LOG=none $<TARGET_FILE:${program}> cimom ${_dirs}
                     DEPENDS ${_inputs} ${_servers}
                     COMMENT "Declaring the properties the plug-ins serve and send (properties.schema)"
                     VERBATIM)
  add_custom_target(schema-properties ALL DEPENDS ${_outputs})
  install(FILES ${CMAKE_BINARY_DIR}/lib/cimom/properties.schema DESTINATION ${VRK_INSTALL_REGISTRATIONDIR})
  _vrk_shipped(${program})
endfunction()

# _vrk_linked_targets(<target> <out> [WHOLE]): the targets of the build
# (not imported) that <target> links, directly or through static and
# interface libraries (what a shared library links is its own).  WHOLE:
# through what the shared libraries and programs reached link too.
function(_vrk_linked_targets target out)
  cmake_parse_arguments(L "WHOLE" "" "" ${ARGN})
  get_target_property(_todo ${target} LINK_LIBRARIES)
  set(_seen)
  set(_linked)
  while(_todo)
    list(POP_FRONT _todo _lib)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" _lib "${_lib}")
    if(_lib MATCHES "\\$<" OR NOT TARGET ${_lib} OR _lib IN_LIST _seen)
      continue()
    endif()
    list(APPEND _seen ${_lib})
    get_target_property(_type ${_lib} TYPE)
    get_target_property(_imported ${_lib} IMPORTED)
    if(NOT _imported)
      list(APPEND _linked ${_lib})
    endif()
    if(_type MATCHES "^(STATIC|INTERFACE)_LIBRARY$")
      get_target_property(_more ${_lib} INTERFACE_LINK_LIBRARIES)
    elseif(L_WHOLE AND NOT _imported)
      get_target_property(_more ${_lib} LINK_LIBRARIES)
    else()
      continue()
    endif()
    if(_more)
      list(APPEND _todo ${_more})
    endif()
  endwhile()
  set(${out} ${_linked} PARENT_SCOPE)
endfunction()

# The static libraries of the build that <target> links, directly or through
# other static and interface libraries (a shared library's own are its own),
# but those that keep no state (STATELESS).
function(_vrk_static_closure target out)
  _vrk_linked_targets(${target} _linked)
  set(_static)
  foreach(_lib ${_linked})
    get_target_property(_type ${_lib} TYPE)
    get_target_property(_stateless ${_lib} VRK_STATELESS)
    if(_type STREQUAL "STATIC_LIBRARY" AND NOT _stateless)
      list(APPEND _static ${_lib})
    endif()
  endforeach()
  set(${out} ${_static} PARENT_SCOPE)
endfunction()

# A static library's code in two shared objects would be two copies of its
# functions, each calling its own (the libraries bind their own calls, see
# vrk_library) and keeping its own state: the configure fails instead,
# unless the library is STATELESS.
function(_vrk_check_static_libraries)
  get_property(_objects GLOBAL PROPERTY VRK_SHARED_OBJECTS)
  foreach(_object ${_objects})
    _vrk_static_closure(${_object} _static)
    foreach(_lib ${_static})
      get_property(_first GLOBAL PROPERTY VRK_STATIC_IN_${_lib})
      if(_first)
        message(FATAL_ERROR "static library ${_lib} is linked into both ${_first} and ${_object}: "
                            "make it a shared library (vrk_library without STATIC)")
      endif()
      set_property(GLOBAL PROPERTY VRK_STATIC_IN_${_lib} ${_object})
    endforeach()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _vrk_check_static_libraries)

# ---- plug-ins ---------------------------------------------------------------

# vrk_plugin(<target> SOURCES ... | OBJECTS <plug-in> [LIBS ...] REGISTRATION <file>
#            SCHEMA <file> [TEST])
# A CMPI plug-in: a shared library lib<target>.so in <build>/lib, with its
# registration and schema files placed where the host reads them; installed
# in the provider directory, its files in the registration directory.  TEST:
# a plug-in only tests load; its files go only to the test registration
# directories that name it, and nothing is installed.  OBJECTS: a second
# plug-in of the same directory linked from the compiled sources of
# another (each shared object keeps its own copy of their state).
# <target>_code is the archive of the plug-in's objects that its tests and
# benchmarks link to call its classes directly.
function(vrk_plugin name)
  cmake_parse_arguments(P "TEST" "REGISTRATION;SCHEMA;OBJECTS" "SOURCES;LIBS;EXPORTS" ${ARGN})
  if(NOT P_REGISTRATION OR NOT P_SCHEMA)
    message(FATAL_ERROR "vrk_plugin(${name}): REGISTRATION and SCHEMA are required")
  endif()
  if(NOT P_SOURCES AND NOT P_OBJECTS)
    message(FATAL_ERROR "vrk_plugin(${name}): SOURCES or OBJECTS is required")
  endif()
  if(P_OBJECTS)
    set(_objects ${P_OBJECTS}_objects)
  else()
    _vrk_object_library(${name} ${P_SOURCES})
    set(_objects ${name}_objects)
    # A plug-in exports its entry points (and a test plug-in its controls)
    # only.  Were its copies of inline functions, type information and
    # template code visible, the shared libraries it loads (libVRKCommon,
    # the wrapper) would bind to them, and the dynamic loader would then keep
    # the first plug-in loaded for the life of the process: a second host in
    # the process would find that plug-in as the first host left it.
    set_target_properties(${_objects} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    add_library(${name}_code STATIC EXCLUDE_FROM_ALL $<TARGET_OBJECTS:${_objects}>)
    set_target_properties(${name}_code PROPERTIES LINKER_LANGUAGE CXX)
    target_include_directories(${name}_code INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name}_code INTERFACE ${P_LIBS})
    _vrk_compiled_by(${name}_code ${P_SOURCES})
  endif()
  add_library(${name} SHARED $<TARGET_OBJECTS:${_objects}>)
  set_target_properties(${name} PROPERTIES LINKER_LANGUAGE CXX CXX_VISIBILITY_PRESET hidden
                        VISIBILITY_INLINES_HIDDEN ON)
  set_property(GLOBAL APPEND PROPERTY VRK_SHARED_OBJECTS ${name})
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  # Without unique symbols (which GCC gives inline variables and template
  # statics) a plug-in can be unloaded and loaded afresh.
  target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>)
  # Hidden visibility still leaves the standard library's template code
  # exported (its namespace is declared with default visibility), so a
  # product plug-in also links with a version script that exports the four
  # entry points and the symbols named by EXPORTS (mangled names or
  # patterns), nothing else.  Test plug-ins keep their default-visible
  # controls.
  if(NOT P_TEST)
    set(_map ${CMAKE_CURRENT_BINARY_DIR}/${name}.map)
    set(_globals _Generic_Create_InstanceMI _Generic_Create_AssociationMI _Generic_Create_MethodMI
        _Generic_Create_IndicationMI ${P_EXPORTS})
    list(JOIN _globals ";\n        " _globals)
    file(CONFIGURE OUTPUT ${_map} CONTENT "{\n    global:\n        ${_globals};\n    local:\n        *;\n};\n")
    target_link_options(${name} PRIVATE "LINKER:--version-script=${_map}")
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${_map})
  endif()
  target_link_libraries(${name} PRIVATE ${P_LIBS})
  set(_test)
  if(P_TEST)
    set(_test TEST)
  else()
    _vrk_install_target(${name} LIBRARY ${VRK_INSTALL_PROVIDERDIR})
  endif()
  vrk_plugin_registration(${name} ${P_REGISTRATION} ${P_SCHEMA} ${_test})
endfunction()

# vrk_plugin_tests(<plugin> TESTS <name>... [SOURCES ...] [LIBS ...]
#                  [REGISTRATIONS <dir>] [PLUGINS <more plug-ins>...])
# One test program per name, from tests/<name>.cpp and the shared SOURCES
# (compiled once, into the library <plugin>_tests), with the plug-in's
# directory, its tests/ and tests/support on the include path.  A test that
# calls the plug-in's classes links <plugin>_code.  The plug-in (and PLUGINS) are built before the tests, which load
# them through the host.  REGISTRATIONS makes the test registration
# directory <build>/lib/<dir>/ of the host, the plug-in and PLUGINS.
function(vrk_plugin_tests plugin)
  cmake_parse_arguments(T "" "REGISTRATIONS" "TESTS;SOURCES;LIBS;PLUGINS" ${ARGN})
  if(NOT T_TESTS)
    message(FATAL_ERROR "vrk_plugin_tests(${plugin}): TESTS is required")
  endif()
  set(_libs ${T_LIBS} VRKCmpiCpp vrksim vrksys VRKLogger vrktestsupport)
  set(_shared)
  if(T_SOURCES)
    # The shared sources are compiled once, into a library of the call's
    # tests, with their settings.
    set(_shared ${plugin}_tests)
    set(_n 1)
    while(TARGET ${_shared})
      math(EXPR _n "${_n} + 1")
      set(_shared ${plugin}_tests${_n})
    endwhile()
    vrk_test_library(${_shared} SOURCES ${T_SOURCES} LIBS ${_libs}
                     INCLUDE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/tests FOR ${T_TESTS})
  endif()
  foreach(_test ${T_TESTS})
    vrk_test(${_test} SOURCES tests/${_test}.cpp
             LIBS ${_shared} ${_libs}
             DEPENDS ${plugin} ${T_PLUGINS})
    target_include_directories(${_test} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  endforeach()
  if(T_REGISTRATIONS)
    vrk_test_registrations(${T_REGISTRATIONS} PLUGINS ${plugin} ${T_PLUGINS})
  endif()
endfunction()

# vrk_device_standin(<target>)
# A simulated-device stand-in: a shared library that registers its device kind
# with the device seam when it is loaded (platform/sys/README.md).  The host
# library loads every stand-in named this way, so the nodes a simulated server
# describes are there in every cimhost run, in the demo and in the host tests.
function(vrk_device_standin target)
  set_property(GLOBAL APPEND PROPERTY VRK_DEVICE_STANDINS ${target})
  # Whatever links a stand-in (the host library, a test of the device) links
  # it for its registration, which no call of the linking code shows: the
  # linker keeps it although it finds no symbol of it used.
  target_link_options(${target} INTERFACE "LINKER:--no-as-needed")
endfunction()

# vrk_link_device_standins(<host target>): called once, after every directory
# is added, to link the stand-ins into the host library.
function(vrk_link_device_standins host)
  get_property(_standins GLOBAL PROPERTY VRK_DEVICE_STANDINS)
  if(_standins)
    target_link_libraries(${host} PRIVATE ${_standins})
  endif()
endfunction()
