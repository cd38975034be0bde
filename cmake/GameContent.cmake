# game_content: every file the content tools make at build time (sounds, sprites, built levels,
# composed scenes, and whatever later tools bake: navigation meshes, video clips, more levels). The
# game library and the app depend on it, so building either of them (`cmake --build --preset release
# --target app`, which scripts/play runs) yields the complete game, never a silent or half-built one.
#
# A new content tool hooks in with one line, in its own tools/<tool>/CMakeLists.txt, once its
# outputs hang off a custom target:
#
#     add_custom_target(nav_meshes DEPENDS ${baked_meshes})
#     add_dependencies(game_content nav_meshes)
#
# Write the outputs under ${GAME_GENERATED_CONTENT_DIR}; tests/app/ContentBuildTest.cpp fails for any
# file built there that the app target does not reach.
add_custom_target(game_content)
