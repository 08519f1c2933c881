#!/usr/bin/env bash
# packaging/windows/sdl2.sh CACHE: SDL2 for 64-bit Windows, built with mingw-w64 from
# Debian's source package, in CACHE/sdl2-VERSION (made when missing or when
# Debian's version changes); prints that folder. Debian's source lists are
# read into CACHE with an apt configuration of their own: the system's
# sources stay as they are.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache=$1
mkdir -p "$cache/apt/lists/partial"
. /etc/os-release
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian ${VERSION_CODENAME:-bookworm} main" \
    >"$cache/apt/sources.list"
apt=(-o Dir::Etc::SourceList="$cache/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o Dir::State::Lists="$cache/apt/lists" -o DPkg::Lock::Timeout=900 -q)
apt-get "${apt[@]}" update >&2
version=$(apt-cache "${apt[@]}" showsrc libsdl2 | sed -n 's/^Version: //p' | sort -V | tail -1)
prefix=$cache/sdl2-${version//[:~+]/_}
if [ ! -f "$prefix/lib/libSDL2.a" ]; then
    work=$(mktemp -d "$cache/build.XXXXXX")
    trap 'rm -rf "$work"' EXIT
    # The download is checked against the signed source lists.
    (cd "$work" && apt-get "${apt[@]}" source --download-only "libsdl2=$version" >&2 &&
        dpkg-source -x ./*.dsc sdl2 >&2)
    cmake -S "$work/sdl2" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$here/toolchain.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix.new" -DSDL_SHARED=OFF -DSDL_STATIC=ON \
        -DSDL_TEST=OFF >&2
    cmake --build "$work/build" >&2
    cmake --install "$work/build" >&2
    cp "$work/sdl2/debian/copyright" "$prefix.new/share/licenses/SDL2/copyright"
    rm -rf "$prefix"
    mv "$prefix.new" "$prefix"
fi
echo "$prefix"
