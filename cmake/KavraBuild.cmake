# Compiler settings shared by every target, and the small helpers the folders use.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()

# Line tables only (-g1) by default: backtraces and sanitizer reports still name files and
# lines, while objects and links shrink to a fraction. -DKAVRA_DEBUG_INFO=-g for a debugger's
# view of local variables.
set(KAVRA_DEBUG_INFO "-g1" CACHE STRING "Debug information of the RelWithDebInfo build (-g, -g1 or -g0)")
# Replaces one flag (a regular expression) of the RelWithDebInfo C and C++ flags.
macro(kavra_replace_relwithdebinfo_flag flag replacement)
  foreach(lang C CXX)
    string(REGEX REPLACE "(^| )${flag}( |$)" "\\1${replacement}\\2"
           CMAKE_${lang}_FLAGS_RELWITHDEBINFO "${CMAKE_${lang}_FLAGS_RELWITHDEBINFO}")
  endforeach()
endmacro()
kavra_replace_relwithdebinfo_flag("-g" "${KAVRA_DEBUG_INFO}")

# ccache when present. Precompiled headers are cached only when ccache is told to trust them
# (their macros and time stamps are not part of its hash).
find_program(KAVRA_CCACHE ccache)
if(KAVRA_CCACHE)
  set(launcher env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      "${KAVRA_CCACHE}")
  set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
  # clang stamps a precompiled header with its build time, so every file compiled with one
  # missed the cache.
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:SHELL:-Xclang -fno-pch-timestamp>")
  endif()
endif()

# A faster linker when the machine has one (scripts/setup installs mold): mold, else lld.
include(CheckLinkerFlag)
foreach(linker mold lld)
  check_linker_flag(CXX "-fuse-ld=${linker}" KAVRA_HAS_LD_${linker})
  if(KAVRA_HAS_LD_${linker})
    add_link_options("-fuse-ld=${linker}")
    break()
  endif()
endforeach()

# Every executable lands in one folder, beside the data file the build packs.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin")

# Narrow literals are Shift-JIS inside the program; sources stay UTF-8. clang writes narrow
# literals only in UTF-8: the fuzz build, clang's alone, keeps them UTF-8 in every target (the
# fuzzed code checks bytes, not game texts).
option(KAVRA_FUZZ "Build the libFuzzer targets (clang only)" OFF)
set(KAVRA_EXEC_CHARSET CP932)
if(KAVRA_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(KAVRA_EXEC_CHARSET UTF-8)
endif()
# Exact float formulas: no contraction into fused multiply-adds.
add_compile_options(
  "$<$<COMPILE_LANGUAGE:CXX>:-finput-charset=UTF-8;-fexec-charset=${KAVRA_EXEC_CHARSET}>"
  -ffp-contract=off
  -Wall -Wextra
)
# A few lines silence a false warning of GCC's by name (#pragma GCC diagnostic); clang reads
# those pragmas as well and does not know every such name.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_compile_options(-Wno-unknown-warning-option)
endif()

# Warnings as errors: CI builds with it, so a warning in any source fails there. Set by
# -DKAVRA_WERROR=ON or by the environment variable KAVRA_WERROR=1 at configure time.
option(KAVRA_WERROR "Treat compiler warnings as errors" OFF)
if(KAVRA_WERROR OR "$ENV{KAVRA_WERROR}")
  add_compile_options(-Werror)
endif()

# One sanitizer or several separated by commas ("address,undefined", as CI builds).
set(KAVRA_SANITIZE "" CACHE STRING
    "Sanitizers to build with: address, thread, undefined, address,undefined or empty")
if(KAVRA_SANITIZE)
  add_compile_options(-fsanitize=${KAVRA_SANITIZE} -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${KAVRA_SANITIZE})
  # An undefined-behaviour report stops the program, so the test that met it fails.
  if(KAVRA_SANITIZE MATCHES "undefined")
    add_compile_options(-fno-sanitize-recover=all)
    add_link_options(-fno-sanitize-recover=all)
  endif()
  # -O1 under a sanitizer: compiles markedly faster than -O2 and keeps the reports' frames
  # whole, while the instrumented tests still run at a usable speed.
  set(KAVRA_SANITIZE_OPTIMIZE "-O1" CACHE STRING "Optimisation of a sanitized RelWithDebInfo build")
  kavra_replace_relwithdebinfo_flag("-O[23s]" "${KAVRA_SANITIZE_OPTIMIZE}")
endif()

function(kavra_add_subdirectory_if_present dir)
  if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt")
    add_subdirectory(${dir})
  endif()
endfunction()

# kavra_subsystem(NAME DIRS dir... DEPS target... [HEADERS header...])
# One static library per subsystem, made of every .cpp below its folders (an entry
# point named main.cpp is left to the program target). Tests below tests/<dir> link it.
# HEADERS names the library's own headers that most of its files include: they are
# precompiled with the standard library's.
function(kavra_subsystem name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS;HEADERS" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
         "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.c")
    list(FILTER found EXCLUDE REGEX "/main\\.cpp$")
    list(APPEND sources ${found})
    set_property(GLOBAL APPEND PROPERTY KAVRA_DIR_LIBRARY "${dir}=${name}")
  endforeach()
  if(NOT sources)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  else()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    kavra_precompile(${name} ${ARG_HEADERS})
    kavra_unity(${name})
  endif()
  set_property(GLOBAL APPEND PROPERTY KAVRA_SUBSYSTEMS ${name})
endfunction()

# The subsystem library that owns a top folder of src/ (engine, app, dungeon, ...).
function(kavra_library_for_dir dir out)
  get_property(pairs GLOBAL PROPERTY KAVRA_DIR_LIBRARY)
  set(${out} "" PARENT_SCOPE)
  foreach(pair IN LISTS pairs)
    string(REPLACE "=" ";" kv "${pair}")
    list(GET kv 0 key)
    list(GET kv 1 value)
    if(key STREQUAL dir)
      set(${out} ${value} PARENT_SCOPE)
    endif()
  endforeach()
endfunction()

# Content tools register their libraries so tests and benchmarks can build fixtures.
function(kavra_tool_library name)
  set_property(GLOBAL APPEND PROPERTY KAVRA_TOOL_LIBS ${name})
endfunction()

# The standard library headers nearly every file includes, parsed once per target instead of
# once per file. A precompiled header only saves time: every file still includes what it uses.
set(KAVRA_STANDARD_HEADERS
  <algorithm> <array> <atomic> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring>
  <deque> <functional> <list> <map> <memory> <mutex> <optional> <set> <span> <string>
  <string_view> <unordered_map> <utility> <vector>)

# kavra_precompile(target [header...]): precompiles the standard headers and the ones given
# (project headers as "dir/Name.h", others as <name>) for the target's C++ files.
function(kavra_precompile target)
  set(headers "")
  foreach(header IN LISTS KAVRA_STANDARD_HEADERS ARGN)
    if(NOT header MATCHES "^<")
      set(header "\"${header}\"")
    endif()
    string(REPLACE ">" "$<ANGLE-R>" header "${header}")
    list(APPEND headers "$<$<COMPILE_LANGUAGE:CXX>:${header}>")
  endforeach()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# Unity builds: a clean build compiles most files in batches, one translation unit per batch,
# so the common headers (and the precompiled header's load) are paid once per batch instead of
# once per file. On by default (a fresh clone's build and test run on two cores); a one-file
# edit recompiles its batch. -DKAVRA_UNITY=OFF compiles every file alone.
option(KAVRA_UNITY "Compile the large targets' files in batches (unity build)" ON)
set(KAVRA_UNITY_BATCH 24 CACHE STRING "Largest number of files in one unity batch")

# kavra_unity(target [BATCH n] [WHOLE]): batches the target's C++ files folder by folder;
# WHOLE puts the target's files in as few batches as the rules below allow, whatever their
# folder and number (a test program: most of its compile time is the code its headers' inline
# functions and templates expand to, generated again in every batch that uses them).
# Everything a file declares at file scope is seen by the files after it in its batch, so:
# - names local to a file (anonymous namespace, static) must be unique within the target;
#   a clash shows as "redefinition of", "conflicting declaration" or "ambiguous" in
#   <target>.dir/Unity/unity_<n>_cxx.cxx; fix it by naming the helper after its file's job
#   or by giving the file's locals a named namespace of their own;
# - a file with file-scope using-directives or #defines comes after the plain files of its
#   batch, and shares the batch only with files that have the very same lines, so the
#   directives and macros reach no file that lacks them;
# - a file that must stay alone says so on a line of its own: // kavra: no-unity
# Without WHOLE a batch never spans two folders, so a file added to one folder moves only that
# folder's batches.
function(kavra_unity target)
  cmake_parse_arguments(ARG "WHOLE" "BATCH" "" ${ARGN})
  if(NOT KAVRA_UNITY)
    return()
  endif()
  if(ARG_WHOLE)
    set(ARG_BATCH 100000)
  elseif(NOT ARG_BATCH)
    set(ARG_BATCH ${KAVRA_UNITY_BATCH})
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  # Each file gets a key "<folder>|<directives>"; the plain files of a folder sort first.
  set(keys "")
  set(others "")
  foreach(source IN LISTS sources)
    if(NOT IS_ABSOLUTE "${source}")
      set(source "${source_dir}/${source}")
    endif()
    if(NOT source MATCHES "\\.cpp$")
      list(APPEND others "${source}")
      continue()
    endif()
    file(STRINGS "${source}" marks REGEX "^(using namespace |using [A-Za-z_:]+;|#define |// kavra: no-unity)")
    if(marks MATCHES "kavra: no-unity")
      list(APPEND others "${source}")
      continue()
    endif()
    get_filename_component(dir "${source}" DIRECTORY)
    if(ARG_WHOLE)
      set(dir "whole")
    endif()
    string(MD5 mark_id "${marks}")
    set(mark_id "1${mark_id}")
    if(NOT marks)
      set(mark_id "0")
    endif()
    list(APPEND keys "${dir}|${mark_id}|${source}")
  endforeach()
  list(SORT keys)
  set(ordered "")
  set(batch 0)
  set(count 0)
  set(last_dir "")
  set(last_mark "0")
  foreach(key IN LISTS keys)
    string(REPLACE "|" ";" parts "${key}")
    list(GET parts 0 dir)
    list(GET parts 1 mark_id)
    list(GET parts 2 source)
    # A new batch when full, in a new folder, or when the directives differ from those of
    # a file already in it (plain files may come before files with directives, never after).
    if(count GREATER_EQUAL ARG_BATCH OR NOT dir STREQUAL last_dir
       OR (NOT last_mark STREQUAL "0" AND NOT mark_id STREQUAL last_mark))
      math(EXPR batch "${batch} + 1")
      set(count 0)
    endif()
    set(last_dir "${dir}")
    set(last_mark "${mark_id}")
    set_source_files_properties("${source}" TARGET_DIRECTORY ${target}
                                PROPERTIES UNITY_GROUP "${batch}")
    list(APPEND ordered "${source}")
    math(EXPR count "${count} + 1")
  endforeach()
  # The batch's files are included in the target's source order.
  set_property(TARGET ${target} PROPERTY SOURCES ${ordered} ${others})
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # GCC takes a batch's files for headers and warns of every class based on a file-local one
  # (a test fixture in an anonymous namespace, in the test programs); in one file no fault.
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
endfunction()
