# The interface icon atlas: the icons named in src/content/icons.txt, rasterised from the
# game-icons collection (npm package @iconify-json/game-icons, fetched by scripts/deps.sh)
# with rsvg-convert into one PNG and its index under <build>/assets. The game loads it at run
# time (platform/ui/SpriteLibrary); when node, rsvg-convert or the collection is missing the
# atlas is skipped and the game draws plain stand-ins.

set(DROVAN_ICON_ATLAS_BASE ${CMAKE_BINARY_DIR}/assets/icons)

function(drovan_icon_atlas names_file)
  find_program(DROVAN_NODE NAMES node nodejs)
  find_program(DROVAN_RSVG_CONVERT rsvg-convert)
  set(icon_dirs)
  foreach(base "$ENV{DROVAN_CACHE_DIR}" "$ENV{XDG_CACHE_HOME}/drovan" "$ENV{HOME}/.cache/drovan")
    if(NOT base STREQUAL "" AND NOT base STREQUAL "/drovan")
      list(APPEND icon_dirs "${base}/icons/node_modules/@iconify-json/game-icons")
    endif()
  endforeach()
  list(APPEND icon_dirs ${CMAKE_BINARY_DIR}/node_modules/@iconify-json/game-icons)
  find_file(DROVAN_GAME_ICONS_JSON icons.json PATHS ${icon_dirs} NO_DEFAULT_PATH)

  if(NOT DROVAN_NODE OR NOT DROVAN_RSVG_CONVERT OR NOT DROVAN_GAME_ICONS_JSON)
    message(STATUS "Icon atlas skipped (needs node, rsvg-convert and @iconify-json/game-icons; "
                   "scripts/deps.sh installs them): icons draw as plain stand-ins")
    return()
  endif()
  message(STATUS "Icon atlas from ${DROVAN_GAME_ICONS_JSON}")
  set(script ${PROJECT_SOURCE_DIR}/scripts/icon-atlas.mjs)
  add_custom_command(
    OUTPUT ${DROVAN_ICON_ATLAS_BASE}.png ${DROVAN_ICON_ATLAS_BASE}.index
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/assets
    COMMAND ${DROVAN_NODE} ${script} ${DROVAN_GAME_ICONS_JSON} ${names_file}
            ${DROVAN_ICON_ATLAS_BASE}.png ${DROVAN_ICON_ATLAS_BASE}.index ${DROVAN_RSVG_CONVERT}
    DEPENDS ${script} ${names_file} ${DROVAN_GAME_ICONS_JSON}
    COMMENT "Rasterising the interface icons"
    VERBATIM)
  add_custom_target(icon_atlas ALL DEPENDS ${DROVAN_ICON_ATLAS_BASE}.png
                                           ${DROVAN_ICON_ATLAS_BASE}.index)
endfunction()
