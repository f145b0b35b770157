# The web build's libraries: SDL2, SDL2_ttf, SDL2_mixer, FreeType, Bullet, Box2D and Dear ImGui
# built by tools/web/build-deps.sh into LOOLEVELS_WEB_PREFIX; stb and nlohmann_json are Debian's
# header-only packages, reached through a folder of their own so the host's /usr/include (whose SDL
# headers clash with ours) never joins the include path. What has no web counterpart is an empty
# target here and a NAME.web.cpp backend in the sources (see Folders.cmake).
if(NOT LOOLEVELS_WEB_PREFIX)
  message(FATAL_ERROR "web build: set LOOLEVELS_WEB_PREFIX to the prefix made by tools/web/build-deps.sh")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH ${LOOLEVELS_WEB_PREFIX})
list(PREPEND CMAKE_PREFIX_PATH ${LOOLEVELS_WEB_PREFIX})

set(_web_headers ${CMAKE_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${_web_headers})
foreach(_dir stb nlohmann)
  if(NOT EXISTS ${_web_headers}/${_dir})
    file(CREATE_LINK /usr/include/${_dir} ${_web_headers}/${_dir} SYMBOLIC)
  endif()
endforeach()

function(loolevels_web_target name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} INTERFACE ${ARGN})
endfunction()

find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(box2d CONFIG REQUIRED)
find_package(freetype CONFIG QUIET)

# No threads in the browser build (no shared memory, so no cross-origin isolation is needed).
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
loolevels_web_target(nlohmann_json::nlohmann_json ${_web_headers})
loolevels_web_target(PkgConfig::STB ${_web_headers}/stb)
# Backends of their own: MD5 (Md5.web.cpp), fetch (HttpClient.web.cpp), SDL's WebGL (GlContext).
loolevels_web_target(OpenSSL::Crypto)
loolevels_web_target(CURL::libcurl)
loolevels_web_target(PkgConfig::EPOXY)
loolevels_web_target(OpenGL::EGL)
loolevels_web_target(Recast::Recast)
loolevels_web_target(PkgConfig::BULLET ${LOOLEVELS_WEB_PREFIX}/include/bullet)
target_link_libraries(PkgConfig::BULLET INTERFACE
  ${LOOLEVELS_WEB_PREFIX}/lib/libBulletDynamics.a ${LOOLEVELS_WEB_PREFIX}/lib/libBulletCollision.a
  ${LOOLEVELS_WEB_PREFIX}/lib/libLinearMath.a)
loolevels_web_target(PkgConfig::IMGUI ${LOOLEVELS_WEB_PREFIX}/include/imgui)
target_link_libraries(PkgConfig::IMGUI INTERFACE ${LOOLEVELS_WEB_PREFIX}/lib/libimgui.a)

# The game's libraries name the shared targets; the web prefix holds the static ones.
foreach(_lib SDL2 SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${_lib}::${_lib} AND TARGET ${_lib}::${_lib}-static)
    add_library(${_lib}::${_lib} INTERFACE IMPORTED GLOBAL)
    target_link_libraries(${_lib}::${_lib} INTERFACE ${_lib}::${_lib}-static)
  endif()
endforeach()
# FreeType reads the colour emoji's PNG pictures through libpng and zlib (static: named last).
target_link_libraries(SDL2_ttf::SDL2_ttf INTERFACE ${LOOLEVELS_WEB_PREFIX}/lib/libpng16.a ${LOOLEVELS_WEB_PREFIX}/lib/libz.a)
