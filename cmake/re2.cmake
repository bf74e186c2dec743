# RE2 for the engines, as the target tolvane_re2: an installed package, or compiled here from source.
#
# TOLVANE_RE2 says where it comes from:
#   auto    an installed RE2 when one is found and links into a shared object, else the source;
#   system  an installed RE2 (its CMake package re2Config.cmake, else pkg-config's re2.pc),
#           an error when none is found or it does not link into a shared object;
#   source  compiled here from TOLVANE_RE2_SOURCE_DIR, which scripts/fetch-re2 fills from
#           Debian's source package at the first configure when it is empty.
# The module links an installed RE2 the way the package offers it: a shared libre2 then has
# to be there when the module is imported. Compiled from source, RE2 goes into the module,
# which then needs no library beyond the C runtime (Debian's own libre2.a cannot serve for
# that: it is not position-independent). CI builds from source, and so does a fuzz build by
# default, so that RE2 runs instrumented there too.
if(TOLVANE_FUZZ)
  set(TOLVANE_RE2 source CACHE STRING "Where RE2 comes from: auto, system or source")
else()
  set(TOLVANE_RE2 auto CACHE STRING "Where RE2 comes from: auto, system or source")
endif()
set_property(CACHE TOLVANE_RE2 PROPERTY STRINGS auto system source)
set(TOLVANE_RE2_SOURCE_DIR "${CMAKE_SOURCE_DIR}/build/third_party/re2" CACHE PATH "Unpacked RE2 source")
if(NOT TOLVANE_RE2 MATCHES "^(auto|system|source)$")
  message(FATAL_ERROR "TOLVANE_RE2 is '${TOLVANE_RE2}'; it takes auto, system or source")
endif()

# Sets ${out} to the imported target of an installed RE2 that links into a shared object,
# or to nothing, and ${out}_how to what was found and why it serves or not.
function(tolvane_find_installed_re2 out)
  set(${out} "" PARENT_SCOPE)
  find_package(re2 CONFIG QUIET)
  if(TARGET re2::re2)
    set(target re2::re2)
    set(how "its CMake package in ${re2_DIR}")
  else()
    find_package(PkgConfig QUIET)
    if(PKG_CONFIG_FOUND)
      pkg_check_modules(tolvane_installed_re2 QUIET IMPORTED_TARGET re2)
    endif()
    if(NOT TARGET PkgConfig::tolvane_installed_re2)
      set(${out}_how "no CMake package re2 and no pkg-config module re2" PARENT_SCOPE)
      return()
    endif()
    set(target PkgConfig::tolvane_installed_re2)
    set(how "pkg-config's re2 (${tolvane_installed_re2_LINK_LIBRARIES})")
  endif()

  # The module is a shared object: a static libre2 of position-dependent code, or one that
  # leaves symbols unresolved, does not serve.
  set(probe_dir "${CMAKE_BINARY_DIR}/re2_probe")
  file(WRITE "${probe_dir}/probe.cpp"
       "#include <re2/re2.h>\nbool tolvane_re2_probe(const char* text) { return re2::RE2::FullMatch(text, \"a+\"); }\n")
  set(probe_link_options -shared)
  if(NOT APPLE)
    list(APPEND probe_link_options LINKER:-z,defs)
  endif()
  try_compile(links "${probe_dir}/build" SOURCES "${probe_dir}/probe.cpp"
              COMPILE_DEFINITIONS -fPIC
              LINK_OPTIONS ${probe_link_options}
              LINK_LIBRARIES ${target}
              CXX_STANDARD 20 CXX_STANDARD_REQUIRED ON
              OUTPUT_VARIABLE probe_output)
  if(NOT links)
    file(WRITE "${probe_dir}/output.txt" "${probe_output}")
    set(${out}_how "${how}, which does not link into a shared object (see ${probe_dir}/output.txt)" PARENT_SCOPE)
    return()
  endif()
  set(${out} ${target} PARENT_SCOPE)
  set(${out}_how "${how}" PARENT_SCOPE)
endfunction()

set(installed_re2 "")
if(NOT TOLVANE_RE2 STREQUAL "source")
  tolvane_find_installed_re2(installed_re2)
  if(NOT installed_re2 AND TOLVANE_RE2 STREQUAL "system")
    message(FATAL_ERROR "TOLVANE_RE2=system, but no installed RE2 serves: ${installed_re2_how}. "
                        "Name its prefix in CMAKE_PREFIX_PATH (or PKG_CONFIG_PATH), or use TOLVANE_RE2=source.")
  endif()
endif()

if(installed_re2)
  message(STATUS "RE2: installed, ${installed_re2_how}")
  add_library(tolvane_re2 INTERFACE)
  target_link_libraries(tolvane_re2 INTERFACE ${installed_re2})
  return()
endif()

if(TOLVANE_RE2 STREQUAL "auto")
  message(STATUS "RE2: none installed serves (${installed_re2_how}); compiled from source")
endif()
if(NOT EXISTS "${TOLVANE_RE2_SOURCE_DIR}/re2/unicode_groups.cc")
  # Its messages are shown as they come and kept: the last line, which says why it
  # failed (a missing package, for one), is repeated in the error, where a user of
  # pip install sees it.
  execute_process(COMMAND "${CMAKE_SOURCE_DIR}/scripts/fetch-re2" "${TOLVANE_RE2_SOURCE_DIR}"
                  RESULT_VARIABLE re2_fetched ERROR_VARIABLE re2_fetch_errors ECHO_ERROR_VARIABLE)
  if(NOT re2_fetched EQUAL 0)
    string(STRIP "${re2_fetch_errors}" re2_fetch_errors)
    string(REGEX REPLACE "^.*\n" "" re2_fetch_reason "${re2_fetch_errors}")
    string(REGEX REPLACE "^fetch-re2: " "" re2_fetch_reason "${re2_fetch_reason}")
    if(re2_fetch_reason STREQUAL "")
      set(re2_fetch_reason "it said nothing")
    endif()
    message(FATAL_ERROR "RE2 source missing in ${TOLVANE_RE2_SOURCE_DIR} and scripts/fetch-re2 failed: "
                        "${re2_fetch_reason}\nElse install RE2 where CMake finds it (TOLVANE_RE2=system), or set "
                        "TOLVANE_RE2_SOURCE_DIR to an unpacked RE2 source that needs no Abseil.")
  endif()
endif()
message(STATUS "RE2: compiled from ${TOLVANE_RE2_SOURCE_DIR}")
set(TOLVANE_RE2_SOURCES bitstate compile dfa filtered_re2 mimics_pcre nfa onepass parse perl_groups prefilter
    prefilter_tree prog re2 regexp set simplify stringpiece tostring unicode_casefold unicode_groups)
list(TRANSFORM TOLVANE_RE2_SOURCES PREPEND "${TOLVANE_RE2_SOURCE_DIR}/re2/")
list(TRANSFORM TOLVANE_RE2_SOURCES APPEND ".cc")
add_library(tolvane_re2 STATIC ${TOLVANE_RE2_SOURCES}
    "${TOLVANE_RE2_SOURCE_DIR}/util/rune.cc" "${TOLVANE_RE2_SOURCE_DIR}/util/strutil.cc")
target_include_directories(tolvane_re2 SYSTEM PUBLIC "${TOLVANE_RE2_SOURCE_DIR}")
target_compile_definitions(tolvane_re2 PRIVATE NDEBUG)
# Its own code: not held to our warnings, and optimised in every build type.
target_compile_options(tolvane_re2 PRIVATE -w -O2)
find_package(Threads REQUIRED)
target_link_libraries(tolvane_re2 PUBLIC Threads::Threads)
