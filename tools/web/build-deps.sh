#!/usr/bin/env bash
# Builds the web build's libraries once into a cache: SDL2, SDL2_ttf, SDL2_mixer, FreeType (with
# zlib and libpng for the colour emoji), Bullet, Box2D and Dear ImGui from Debian's source packages, compiled with emscripten into PREFIX.
#   tools/web/build-deps.sh CACHE_DIR        (PREFIX is CACHE_DIR/prefix; a finished cache is kept)
# Sources come through `apt-get source` with a private sources list and lists directory (apt's -o
# options), so the system's apt configuration is never changed.
set -euo pipefail
CACHE=$(mkdir -p "$1" && cd "$1" && pwd)
PREFIX=$CACHE/prefix
STAMP=$PREFIX/.complete-v2
JOBS=${LOOLEVELS_WEB_JOBS:-$(nproc)}
[ -f "$STAMP" ] && exit 0
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# Same mirror and suite as the system's packages.
MIRROR=${LOOLEVELS_DEB_MIRROR:-http://deb.debian.org/debian}
APT=$CACHE/apt
mkdir -p "$APT/lists/partial" "$APT/cache/archives/partial" "$CACHE/src"
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $MIRROR bookworm main" >"$APT/sources.list"
APT_OPTS=(-o "Dir::Etc::SourceList=$APT/sources.list" -o "Dir::Etc::SourceParts=$APT/none"
  -o "Dir::State::Lists=$APT/lists" -o "Dir::Cache=$APT/cache" -o "Dir::Cache::pkgcache="
  -o "Dir::Cache::srcpkgcache=" -o "APT::Sandbox::User=root" -o "Debug::NoLocking=1")
PKGS=(libsdl2 zlib libpng1.6 libsdl2-ttf libsdl2-mixer freetype bullet box2d imgui)

echo "web deps: fetching sources of ${PKGS[*]}" >&2
apt-get "${APT_OPTS[@]}" -qq update
(cd "$CACHE/src" && for p in "${PKGS[@]}"; do
  ls -d "$CACHE"/src/"$p"-[0-9]*/ >/dev/null 2>&1 || apt-get "${APT_OPTS[@]}" -qq source "$p" >/dev/null
done)
src() { ls -d "$CACHE"/src/"$1"-[0-9]*/ | head -1; }

CM=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX"
  -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS=-O2 -DCMAKE_CXX_FLAGS=-O2
  -Wno-dev)
lib() {  # NAME SOURCE_DIR cmake options...
  local name=$1 dir=$2; shift 2
  [ -f "$CACHE/$name.done" ] && return 0
  echo "web deps: building $name" >&2
  local log=$CACHE/$name.log
  rm -rf "$CACHE/b/$name"
  if ! { emcmake cmake -S "$dir" -B "$CACHE/b/$name" "${CM[@]}" "$@" &&
    cmake --build "$CACHE/b/$name" --parallel "$JOBS" && cmake --install "$CACHE/b/$name"; } >"$log" 2>&1; then
    tail -30 "$log" >&2
    echo "web deps: $name failed (whole log: $log)" >&2
    exit 1
  fi
  touch "$CACHE/$name.done"
}

lib sdl2 "$(src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
# zlib's own build file wants Windows resources the Debian source leaves out: the library alone.
ZLIB=$(src zlib)
[ -f "$ZLIB/zconf.h" ] || cp "$ZLIB/zconf.h.included" "$ZLIB/zconf.h"
mkdir -p "$CACHE/zlib-cmake"
cat >"$CACHE/zlib-cmake/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.16)
project(zlib C)
set(Z $ZLIB)
add_library(z STATIC \${Z}/adler32.c \${Z}/compress.c \${Z}/crc32.c \${Z}/deflate.c \${Z}/gzclose.c \${Z}/gzlib.c
  \${Z}/gzread.c \${Z}/gzwrite.c \${Z}/inflate.c \${Z}/infback.c \${Z}/inftrees.c \${Z}/inffast.c \${Z}/trees.c
  \${Z}/uncompr.c \${Z}/zutil.c)
target_compile_definitions(z PRIVATE HAVE_UNISTD_H HAVE_STDARG_H)
install(TARGETS z ARCHIVE DESTINATION lib)
install(FILES \${Z}/zlib.h \${Z}/zconf.h DESTINATION include)
CMAKE
lib zlib "$CACHE/zlib-cmake"
lib libpng "$(src libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF \
  -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$PREFIX"
# The colour emoji font holds PNG pictures: FreeType reads them through libpng.
lib freetype-png "$(src freetype)" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_REQUIRE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
lib sdl2_ttf "$(src libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF \
  -DSDL2TTF_INSTALL=ON -DSDL2_DIR="$PREFIX/lib/cmake/SDL2"
# The game's sounds are WAV files: no codec library is needed.
lib sdl2_mixer "$(src libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_INSTALL=ON \
  -DSDL2_DIR="$PREFIX/lib/cmake/SDL2"
lib box2d "$(src box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
lib bullet "$(src bullet)" -DBUILD_CPU_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
  -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_BULLET3=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF \
  -DBUILD_CLSOCKET=OFF -DINSTALL_LIBS=ON -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DENABLE_VHACD=OFF
# ImGui has no build file of its own: the core and its SDL and OpenGL 3 backends, as Debian builds it.
IMGUI=$(src imgui)
mkdir -p "$CACHE/imgui-cmake"
cat >"$CACHE/imgui-cmake/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.16)
project(imgui CXX)
find_package(SDL2 CONFIG REQUIRED)
add_library(imgui STATIC $IMGUI/imgui.cpp $IMGUI/imgui_draw.cpp $IMGUI/imgui_tables.cpp $IMGUI/imgui_widgets.cpp
  $IMGUI/backends/imgui_impl_sdl.cpp $IMGUI/backends/imgui_impl_opengl3.cpp $IMGUI/misc/cpp/imgui_stdlib.cpp)
target_include_directories(imgui PUBLIC $IMGUI)
target_link_libraries(imgui PRIVATE SDL2::SDL2-static)
install(TARGETS imgui ARCHIVE DESTINATION lib)
install(FILES $IMGUI/imgui.h $IMGUI/imconfig.h $IMGUI/imgui_internal.h $IMGUI/imstb_textedit.h
  $IMGUI/imstb_rectpack.h $IMGUI/imstb_truetype.h $IMGUI/misc/cpp/imgui_stdlib.h DESTINATION include/imgui)
install(FILES $IMGUI/backends/imgui_impl_sdl.h $IMGUI/backends/imgui_impl_opengl3.h
  $IMGUI/backends/imgui_impl_opengl3_loader.h DESTINATION include/imgui/backends)
CMAKE
lib imgui "$CACHE/imgui-cmake" -DSDL2_DIR="$PREFIX/lib/cmake/SDL2"

rm -rf "$CACHE/b"
touch "$STAMP"
echo "web deps: ready in $PREFIX" >&2
