# The page: sniper.js and sniper.wasm beside our own index.html, with the
# game's data and its font packed into sniper.data, which the page loads
# before the game starts.
set(font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set_target_properties(sniper PROPERTIES SUFFIX ".js")
target_link_options(sniper PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sEXPORTED_RUNTIME_METHODS=[FS,ENV,ccall]
  -lidbfs.js
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/storage.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/data"
  "SHELL:--preload-file ${font}@${font}")
set_property(TARGET sniper APPEND PROPERTY LINK_DEPENDS ${font} ${CMAKE_SOURCE_DIR}/web/storage.js)
configure_file(${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_BINARY_DIR}/index.html COPYONLY)
