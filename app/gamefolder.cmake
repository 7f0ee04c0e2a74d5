# Lays out the program's folder: links to the bundled data, a save folder of
# its own, and the default configuration when there is none yet.
foreach(folder base lang mods)
  if(NOT EXISTS ${GAME_DIR}/${folder})
    file(CREATE_LINK ${DATA_DIR}/${folder} ${GAME_DIR}/${folder} SYMBOLIC)
  endif()
endforeach()
file(MAKE_DIRECTORY ${GAME_DIR}/save)
if(NOT EXISTS ${GAME_DIR}/kv4.cfg AND EXISTS ${DATA_DIR}/kv4.cfg)
  file(COPY_FILE ${DATA_DIR}/kv4.cfg ${GAME_DIR}/kv4.cfg)
endif()
