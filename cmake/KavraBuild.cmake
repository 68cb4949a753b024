# Compiler settings shared by every target, and the small helpers the folders use.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()

find_program(KAVRA_CCACHE ccache)
if(KAVRA_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER "${KAVRA_CCACHE}")
  set(CMAKE_CXX_COMPILER_LAUNCHER "${KAVRA_CCACHE}")
endif()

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

set(KAVRA_SANITIZE "" CACHE STRING "Sanitizer to build with: address, thread, undefined or empty")
if(KAVRA_SANITIZE)
  add_compile_options(-fsanitize=${KAVRA_SANITIZE} -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${KAVRA_SANITIZE})
endif()

function(kavra_add_subdirectory_if_present dir)
  if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt")
    add_subdirectory(${dir})
  endif()
endfunction()

# kavra_subsystem(NAME DIRS dir... DEPS target...)
# One static library per subsystem, made of every .cpp below its folders (an entry
# point named main.cpp is left to the program target). Tests below tests/<dir> link it.
function(kavra_subsystem name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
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
