# House functions for declaring libraries, tests and benchmarks.
#
#   vesto_add_library(core DEPENDS Qt5::Core ...)   every source under src/core
#   vesto_add_library(csta NO_QT DEPENDS ...)        a plain C++ library
#   vesto_add_area_tests(core DEPENDS core)         one Qt Test per tests/core/tst_*.cpp
#   vesto_add_area_benchmarks(core DEPENDS core)    one Google Benchmark per bench/core/bench_*.cpp
#
# Sources are found by globbing with CONFIGURE_DEPENDS, so a new file in an
# area is picked up by the next build without touching a CMakeLists.txt.

find_program(VESTO_CCACHE ccache)
if(VESTO_CCACHE)
  # The sloppiness settings let ccache cache translation units that use the
  # precompiled header.
  set(_vesto_launcher ${CMAKE_COMMAND} -E env
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${VESTO_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${_vesto_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_vesto_launcher})
endif()

set(VESTO_TEST_TIMEOUT 120 CACHE STRING "Per-test time-out in seconds")

# One precompiled header of the Qt includes, reused by every Qt target.
function(vesto_setup_pch)
  set(_src ${CMAKE_BINARY_DIR}/vesto_pch.cpp)
  if(NOT EXISTS ${_src})
    file(WRITE ${_src} "// Anchor of the shared precompiled header.\n")
  endif()
  add_library(vesto_pch STATIC ${_src})
  target_link_libraries(vesto_pch PUBLIC Qt5::Core)
  # Qt Core only: every Qt target links it, and gcc refuses a precompiled
  # header built with module macros (QT_GUI_LIB...) that a target lacks.
  target_precompile_headers(vesto_pch PRIVATE <QtCore/QtCore>)
endfunction()

# Ninja's moc step only re-runs for the headers it scanned before, so a
# Q_OBJECT header added to an existing build folder would be missed. When the
# globbed file list of a target changes, forget its moc timestamp.
function(_vesto_refresh_autogen target files)
  string(SHA1 _hash "${files}")
  if(DEFINED VESTO_FILES_HASH_${target} AND NOT VESTO_FILES_HASH_${target} STREQUAL _hash)
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
  endif()
  set(VESTO_FILES_HASH_${target} ${_hash} CACHE INTERNAL "")
endfunction()

# A second one with Qt Widgets for widget targets (the toolkit and its tests);
# built with the module macros of Core, Gui and Widgets, so only targets that
# link Qt Widgets may reuse it.
function(vesto_setup_widgets_pch)
  set(_src ${CMAKE_BINARY_DIR}/vesto_widgets_pch.cpp)
  if(NOT EXISTS ${_src})
    file(WRITE ${_src} "// Anchor of the shared Qt Widgets precompiled header.\n")
  endif()
  add_library(vesto_widgets_pch STATIC ${_src})
  target_link_libraries(vesto_widgets_pch PUBLIC Qt5::Core Qt5::Gui Qt5::Widgets)
  target_precompile_headers(vesto_widgets_pch PRIVATE <QtCore/QtCore> <QtGui/QtGui> <QtWidgets/QtWidgets>)
endfunction()

function(_vesto_use_pch target)
  get_property(_widgets TARGET ${target} PROPERTY VESTO_WIDGETS_PCH)
  if(_widgets)
    target_precompile_headers(${target} REUSE_FROM vesto_widgets_pch)
  else()
    target_precompile_headers(${target} REUSE_FROM vesto_pch)
  endif()
endfunction()

function(vesto_add_library name)
  cmake_parse_arguments(ARG "NO_QT;WIDGETS_PCH" "DIR" "DEPENDS;PRIVATE_DEPENDS;EXCLUDE_DIRS" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR ${CMAKE_CURRENT_SOURCE_DIR}/${name})
  endif()
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS
       ${ARG_DIR}/*.cpp ${ARG_DIR}/*.c ${ARG_DIR}/*.h ${ARG_DIR}/*.hpp ${ARG_DIR}/*.qrc)
  list(FILTER _sources EXCLUDE REGEX "/main\\.cpp$")
  # Sub-folders that form libraries of their own (a lower layer kept in the
  # same area folder).
  foreach(_sub ${ARG_EXCLUDE_DIRS})
    list(FILTER _sources EXCLUDE REGEX "^${ARG_DIR}/${_sub}/")
  endforeach()
  set(_compiled ${_sources})
  list(FILTER _compiled INCLUDE REGEX "\\.(cpp|c)$")
  if(NOT _compiled)
    # An area with no sources yet: an interface target keeps the dependency
    # graph in place.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
    return()
  endif()
  add_library(${name} STATIC ${_sources})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
  if(NOT ARG_NO_QT)
    # Resource files (.qrc) in the area are compiled in.
    set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON VESTO_WIDGETS_PCH "${ARG_WIDGETS_PCH}")
    _vesto_refresh_autogen(${name} "${_sources}")
    _vesto_use_pch(${name})
  endif()
endfunction()

# Each test and benchmark program links the libraries it uses statically; with
# their debug information a build folder grows past 20 GB. The programs drop
# the debug sections when linked unless this is on (for a debugger).
option(VESTO_TEST_DEBUG_INFO "Keep debug information in test and benchmark programs" OFF)

function(_vesto_strip_debug_info target)
  if(NOT VESTO_TEST_DEBUG_INFO)
    target_link_options(${target} PRIVATE -Wl,--strip-debug)
  endif()
endfunction()

# A Qt Test executable registered with CTest, run headless with a time-out.
function(vesto_add_test name)
  cmake_parse_arguments(ARG "WIDGETS_PCH" "TIMEOUT;LABEL" "SOURCES;DEPENDS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON VESTO_WIDGETS_PCH "${ARG_WIDGETS_PCH}")
  target_link_libraries(${name} PRIVATE Qt5::Test vesto_testsupport ${ARG_DEPENDS})
  _vesto_strip_debug_info(${name})
  _vesto_use_pch(${name})
  add_test(NAME ${name} COMMAND ${name})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT ${VESTO_TEST_TIMEOUT})
  endif()
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_TO_CONSOLE=1;${ARG_ENVIRONMENT}")
  if(ARG_LABEL)
    set_tests_properties(${name} PROPERTIES LABELS ${ARG_LABEL})
  endif()
endfunction()

# Every tests/<area>/tst_*.cpp becomes its own test executable.
function(vesto_add_area_tests area)
  cmake_parse_arguments(ARG "WIDGETS_PCH" "" "DEPENDS" ${ARGN})
  file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${area}/tst_*.cpp)
  set(_pch)
  if(ARG_WIDGETS_PCH)
    set(_pch WIDGETS_PCH)
  endif()
  foreach(_t ${_tests})
    get_filename_component(_n ${_t} NAME_WE)
    vesto_add_test(${area}_${_n} SOURCES ${_t} DEPENDS ${ARG_DEPENDS} LABEL ${area} ${_pch})
  endforeach()
endfunction()

# Benchmarks are built with the rest but never registered with CTest.
function(vesto_add_area_benchmarks area)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB _benches CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${area}/bench_*.cpp)
  foreach(_b ${_benches})
    get_filename_component(_n ${_b} NAME_WE)
    set(_target ${area}_${_n})
    add_executable(${_target} ${_b})
    set_target_properties(${_target} PROPERTIES AUTOMOC ON
      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
    target_include_directories(${_target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${_target} PRIVATE benchmark::benchmark vesto_testsupport ${ARG_DEPENDS})
    _vesto_strip_debug_info(${_target})
  endforeach()
endfunction()
