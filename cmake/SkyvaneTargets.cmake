# Project-wide compile settings and the helpers the folders use to declare targets.

if(NOT WIN32)
  message(FATAL_ERROR "Skyvane builds Windows programs: configure with the 'mingw' preset "
                      "(cross build) or natively on Windows.")
endif()

add_library(skyvane_options INTERFACE)
target_include_directories(skyvane_options INTERFACE ${PROJECT_SOURCE_DIR})
# The program speaks the ANSI ("A") Win32 calls; keep the headers from mapping names to "W".
target_compile_definitions(skyvane_options INTERFACE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601
                                                     $<$<BOOL:${MSVC}>:_CRT_SECURE_NO_WARNINGS>)
if(MSVC)
  target_compile_options(skyvane_options INTERFACE /W4 /utf-8 /EHsc)
else()
  target_compile_options(skyvane_options INTERFACE -Wall -Wextra -Wno-unused-parameter)
  # One self-contained executable: no MinGW runtime DLLs beside the .scr.
  target_link_options(skyvane_options INTERFACE -static -static-libgcc -static-libstdc++)
  # A release carries no symbols: what a user installs is the code and its resources. Each
  # function and datum in a section of its own lets the linker leave out what nothing uses
  # (most of the static C++ library).
  target_link_options(skyvane_options INTERFACE $<$<CONFIG:Release,MinSizeRel>:-s -Wl,--gc-sections>)
  target_compile_options(skyvane_options INTERFACE
                         $<$<CONFIG:Release,MinSizeRel>:-ffunction-sections -fdata-sections>)
endif()

# skyvane_sources(<out> <folder>...): every .cpp of the folders (relative to the caller's folder).
# New files are picked up at the next build without editing a list.
function(skyvane_sources out)
  set(sources)
  foreach(folder IN LISTS ARGN)
    file(GLOB folder_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${folder_sources})
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# skyvane_library(<name> FOLDERS <folder>... [LINK <lib>...]): an object library of every
# source in the folders. Object libraries link whole, which the program needs: classes
# register themselves by name from static initialisers that nothing else references.
# Objects do not pass on transitively, so an executable names every layer it uses.
function(skyvane_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;LINK")
  skyvane_sources(sources ${arg_FOLDERS})
  if(sources)
    add_library(${name} OBJECT ${sources})
    target_link_libraries(${name} PUBLIC skyvane_options ${arg_LINK})
  else()
    add_library(${name} INTERFACE)  # a layer that has no code yet
    target_link_libraries(${name} INTERFACE skyvane_options ${arg_LINK})
  endif()
endfunction()

# skyvane_link(<target> <layer>...): link the layers' objects into an executable.
function(skyvane_link target)
  target_link_libraries(${target} PRIVATE ${ARGN})
endfunction()
