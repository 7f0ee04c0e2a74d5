# Lays out the program's folder: its own copy of the bundled data (base/,
# lang/, mods/), a save folder of its own, and the default configuration when
# there is none yet. A file is copied when the bundled one is newer, so a
# change in data/ reaches the copy, and what a run writes stays in the game
# folder: no run writes into the source tree.
foreach(folder base lang mods)
  # A game folder of an older build links to data/: the link goes, not what it points to.
  if(IS_SYMLINK ${GAME_DIR}/${folder})
    file(REMOVE ${GAME_DIR}/${folder})
  endif()
  file(COPY ${DATA_DIR}/${folder} DESTINATION ${GAME_DIR})
endforeach()
file(MAKE_DIRECTORY ${GAME_DIR}/save)
if(NOT EXISTS ${GAME_DIR}/kv4.cfg AND EXISTS ${DATA_DIR}/kv4.cfg)
  file(COPY_FILE ${DATA_DIR}/kv4.cfg ${GAME_DIR}/kv4.cfg)
endif()
