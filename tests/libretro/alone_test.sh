#!/usr/bin/env bash
# The core alone, as libretro's build system builds it: a configure where
# neither SDL2 nor X11 can be found, and tarvune_libretro built there; its
# link line names neither, nor does the whole build's, and the core needs
# what needs_test.sh allows, nothing that loads SDL2 or X11.
#   alone_test.sh SOURCE DIR BUILD C_COMPILER CXX_COMPILER
# DIR is the core-alone build folder (kept, so that a second run only
# relinks); BUILD is the whole build, whose core's link line is checked too.
set -euo pipefail
src=$1 dir=$2 build=$3 cc=$4 cxx=$5
here=$(dirname "$0")

# Debug: the quickest to compile, and the link the same.
configured=$(cmake --fresh -S "$src" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER="$cc" \
    -DCMAKE_CXX_COMPILER="$cxx" -DTARVUNE_DESKTOP=OFF -DTARVUNE_LIBRETRO=ON -DTARVUNE_TESTS=OFF \
    -DTARVUNE_BENCH=OFF -DCMAKE_DISABLE_FIND_PACKAGE_SDL2=ON -DCMAKE_DISABLE_FIND_PACKAGE_X11=ON 2>&1) ||
    { echo "$configured"; echo "FAIL: the core alone does not configure without SDL2 and X11"; exit 1; }
cmake --build "$dir" --target tarvune_libretro

for b in "$dir" "$build"; do
    link=$(ninja -C "$b" -t commands tarvune_libretro | tail -n 1)
    if grep -qE '(lib|-l)(SDL2|X11|Xext)' <<<"$link"; then
        echo "FAIL: $b links the core with SDL2 or X11: $link"
        exit 1
    fi
done

core=$dir/libretro/tarvune_libretro.so
"$here/needs_test.sh" "$core"
loads=$(ldd "$core")
if grep -qE 'lib(SDL2|X11|Xext)' <<<"$loads"; then
    echo "FAIL: the core loads SDL2 or X11: $loads"
    exit 1
fi
echo "the core alone: built without SDL2 and X11"
