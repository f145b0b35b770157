# Link of the browser build: WebGL 2 through SDL, the browser's fetch, IndexedDB under the data
# directory, the packaged content and the fonts the texts need preloaded into the file system.
# The page is tools/web/index.html; its start-up script is tools/web/pre.js.
set(_web ${CMAKE_SOURCE_DIR}/tools/web)
# Kept for the audio start on the first touch (SDL's audio calls them); a file so no shell sees the '$'.
file(WRITE ${CMAKE_BINARY_DIR}/web-library-funcs.json "[\"$autoResumeAudioContext\",\"$dynCall\"]")
set(_fonts
  /usr/share/fonts/truetype/noto/NotoSans-Regular.ttf /usr/share/fonts/truetype/noto/NotoSans-Bold.ttf
  /usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf /usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf
  /usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf /usr/share/fonts/truetype/noto/NotoColorEmoji.ttf)
# SHELL: keeps each option with its value (CMake folds repeated options otherwise).
set(_preload "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content")
foreach(_font ${_fonts})
  if(EXISTS ${_font})
    list(APPEND _preload "SHELL:--preload-file ${_font}@${_font}")
  endif()
endforeach()
target_link_options(loolevels PRIVATE
  -sUSE_SDL=0 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sFETCH=1 -sWASM_ASYNC_COMPILATION=0 -sFORCE_FILESYSTEM=1 -lidbfs.js -fexceptions -mtail-call -sEXIT_RUNTIME=0
  -sEXPORTED_RUNTIME_METHODS=[FS,ENV,callMain]
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web-library-funcs.json
  --pre-js ${_web}/pre.js ${_preload})
set_target_properties(loolevels PROPERTIES SUFFIX ".js")
set_property(TARGET loolevels APPEND PROPERTY LINK_DEPENDS ${_web}/pre.js)
configure_file(${_web}/index.html ${CMAKE_BINARY_DIR}/index.html COPYONLY)
