# cmake -DCASE=... -DHELPERS=... -DFIXTURE=... -DWORK=... -DGENERATOR=... -P ExpectConfigureFailure.cmake
# Configures the fixture project for one case; passes when the configure
# fails and its message names the missing item (or the shared static one,
# the target that compiles a source another target names, or the test source
# a shipped target is built from).
set(_expected_library "VRKAbsentLibrary")
set(_expected_registration "VRKAbsentPlugin")
set(_expected_dependency "VRKAbsentTool")
set(_expected_static "static library VRKStatefulArchive is linked into both")
set(_expected_compiled "PresentTool names Plugin.cpp, which VRKPresentLibrary compiles")
set(_expected_shipped "VRKPresentPlugin ships (it or its output installs) but is built from tests/Helpers.cpp, a source of a tests/ directory that VRKFixtureTestHelpers compiles")
set(_expected ${_expected_${CASE}})
if(NOT _expected)
  message(FATAL_ERROR "unknown case ${CASE}")
endif()

file(REMOVE_RECURSE ${WORK})
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${FIXTURE} -B ${WORK} -G ${GENERATOR} -DVRK_HELPERS=${HELPERS} -DCASE=${CASE}
  RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
if(_rc EQUAL 0)
  message(FATAL_ERROR "configure succeeded although ${_expected} is missing:\n${_out}${_err}")
endif()
# CMake breaks a long message into lines.
string(REGEX REPLACE "[ \n]+" " " _text "${_err}")
string(FIND "${_text}" "${_expected}" _at)
if(_at EQUAL -1)
  message(FATAL_ERROR "configure failed without naming ${_expected}:\n${_err}")
endif()
