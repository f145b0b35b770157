#!/usr/bin/env bash
# Builds the browser version of the game into BUILD_DIR/web (the page: index.html, loolevels.js,
# loolevels.wasm, loolevels.data); the libraries are built once into BUILD_DIR/web-deps.
#   tools/web/build.sh [BUILD_DIR]        (default build)
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD_DIR=${1:-build}
JOBS=${LOOLEVELS_WEB_JOBS:-$(nproc)}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}  # the optimising link runs node modules from there
tools/web/build-deps.sh "$BUILD_DIR/web-deps"
PREFIX=$(cd "$BUILD_DIR/web-deps/prefix" && pwd)
# -O2 keeps the build short on small CI machines; exceptions are caught (JSON errors are).
emcmake cmake -S . -B "$BUILD_DIR/web" -DCMAKE_BUILD_TYPE=Release -DLOOLEVELS_WEB_PREFIX="$PREFIX" \
  -DCMAKE_CXX_FLAGS="-fexceptions -mtail-call -Wno-deprecated-experimental-coroutine -Wno-mismatched-tags" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DLOOLEVELS_BUILD_TESTS=OFF -DLOOLEVELS_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD_DIR/web" --target loolevels --parallel "$JOBS"
echo "web: the page is in $BUILD_DIR/web (index.html)" >&2
