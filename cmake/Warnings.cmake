# Warning and sanitizer flags shared by every target of ours.
add_library(game_options INTERFACE)
target_compile_options(game_options INTERFACE -Wall -Wextra -Wpedantic)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 reports false -Wrestrict overlaps in inlined std::string concatenation at -O3
  # (a known compiler bug); the warning finds nothing real in our code.
  target_compile_options(game_options INTERFACE -Wno-restrict)
endif()
if(GAME_WARNINGS_AS_ERRORS)
  target_compile_options(game_options INTERFACE -Werror)
endif()
if(GAME_SANITIZE)
  target_compile_options(game_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                -fno-sanitize-recover=undefined)
  target_link_options(game_options INTERFACE -fsanitize=address,undefined)
endif()

# The sanitizer build checks for leaks everywhere it runs (tests, tools, the game itself).
# cmake/LeakCheck.cpp goes into every executable (never into a library) and exports its dlclose, so
# the libraries it keeps loaded are the ones the process uses.
if(GAME_SANITIZE)
  set(is_executable "$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>")
  target_sources(game_options INTERFACE "$<${is_executable}:${CMAKE_CURRENT_LIST_DIR}/LeakCheck.cpp>")
  target_link_options(game_options INTERFACE "$<${is_executable}:LINKER:--export-dynamic-symbol=dlclose>")
endif()
