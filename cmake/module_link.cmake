# The link step of the module _core, per platform: it exports PyInit__core alone and, where
# the toolchain allows, carries its own C++ runtime, so that neither its allocation functions
# nor its runtime ever mix with another extension's.
include(CheckLinkerFlag)

if(APPLE)
  # ld64 takes a list of the symbols to export; the C++ runtime is the system's libc++.
  target_link_options(_core PRIVATE "LINKER:-exported_symbols_list,${CMAKE_SOURCE_DIR}/src/module/exported_symbols.txt")
  return()
endif()

# GNU ld, gold and lld take a version script. The probe script names a symbol that the
# probe defines, since lld refuses a script naming one that is not there.
set(version_script_probe "${CMAKE_BINARY_DIR}/version_script_probe.map")
file(WRITE "${version_script_probe}" "{ global: main; local: *; };\n")
check_linker_flag(CXX "LINKER:--version-script=${version_script_probe}" TOLVANE_LINKER_TAKES_VERSION_SCRIPT)
if(TOLVANE_LINKER_TAKES_VERSION_SCRIPT)
  target_link_options(_core PRIVATE "LINKER:--version-script=${CMAKE_SOURCE_DIR}/src/module/exports.map")
else()
  message(WARNING "The linker takes no version script: the module exports more than PyInit__core.")
endif()

# The sanitizer builds keep the shared C++ runtime, as the sanitizer runtimes expect.
if(NOT TOLVANE_SANITIZE)
  check_linker_flag(CXX "-static-libstdc++;-static-libgcc;LINKER:--exclude-libs,ALL" TOLVANE_LINKER_STATIC_RUNTIME)
  if(TOLVANE_LINKER_STATIC_RUNTIME)
    target_link_options(_core PRIVATE -static-libstdc++ -static-libgcc "LINKER:--exclude-libs,ALL")
  else()
    message(WARNING "The toolchain cannot link the C++ runtime statically: the module needs the shared one.")
  endif()
endif()
