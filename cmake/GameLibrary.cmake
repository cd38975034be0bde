# The game: the six game folders build one library over the engine (static, or shared with
# GAME_SHARED_LIBS).
set(GAME_FOLDERS foundation player world enemy run meta)
set(GAME_SOURCES)
foreach(folder ${GAME_FOLDERS})
  file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  list(APPEND GAME_SOURCES ${folder_sources})
endforeach()
add_library(game ${GAME_LIBRARY_TYPE} ${GAME_SOURCES})
target_include_directories(game PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(game PUBLIC engine)
# The game (and so the app and every test) reads the content the tools make.
add_dependencies(game game_content)

# Components register themselves from static initialisers, so every object file of both libraries
# has to reach the executable even when nothing names its symbols (shared libraries bring them all).
add_library(game_whole INTERFACE)
if(GAME_SHARED_LIBS)
  target_link_libraries(game_whole INTERFACE game engine)
else()
  add_dependencies(game_whole game engine)
  target_link_libraries(game_whole INTERFACE
    -Wl,--whole-archive $<TARGET_FILE:game> $<TARGET_FILE:engine> -Wl,--no-whole-archive game)
endif()
