# UI fonts: DejaVu Sans (fonts-dejavu-core) copied into the generated content at configure time,
# so the game reads them as content/Fonts/<file> like any other content.
set(GAME_FONT_SOURCE_DIR /usr/share/fonts/truetype/dejavu)
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  if(EXISTS ${GAME_FONT_SOURCE_DIR}/${font})
    file(COPY ${GAME_FONT_SOURCE_DIR}/${font} DESTINATION ${GAME_GENERATED_CONTENT_DIR}/Fonts)
  else()
    message(WARNING "${GAME_FONT_SOURCE_DIR}/${font} is missing (install fonts-dejavu-core): UI text will not draw")
  endif()
endforeach()
