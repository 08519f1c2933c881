#!/usr/bin/env bash
# packaging/windows/sdl2.sh CACHE: SDL2 for 64-bit Windows, built with mingw-w64 from
# Debian's source package, in CACHE/sdl2-VERSION (made when missing or when
# Debian's version changes); prints that folder. Debian's source lists are
# read into CACHE with an apt configuration of their own, from the Debian
# archive the machine's apt uses (packaging/debian-archive.sh;
# TARVUNE_DEBIAN_MIRROR, a URL, sets another), through its proxy if it has
# one: the system's sources stay as they are.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache=$1
mkdir -p "$cache/apt/lists/partial"
# One run at a time reads the lists and builds into the cache.
exec {lock}>"$cache/sdl2.lock"
flock "$lock"
. /etc/os-release
codename=${VERSION_CODENAME:-bookworm}
mirror=$("$here/../debian-archive.sh")
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
echo "deb-src [signed-by=$keyring] $mirror $codename main" >"$cache/apt/sources.list"
apt=(-o Dir::Etc::SourceList="$cache/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o Dir::State::Lists="$cache/apt/lists" -o DPkg::Lock::Timeout=900 -q)
[ "$(id -u)" -ne 0 ] || apt+=(-o APT::Sandbox::User=root)  # _apt cannot write into the caller's folder
apt-get "${apt[@]}" update >"$cache/apt/update.log" 2>&1 || { cat "$cache/apt/update.log" >&2; exit 1; }
version=$(apt-cache "${apt[@]}" showsrc libsdl2 | sed -n 's/^Version: //p' | sort -V | tail -1)
prefix=$cache/sdl2-${version//[:~+]/_}
if [ ! -f "$prefix/lib/libSDL2.a" ]; then
    work=$(mktemp -d "$cache/build.XXXXXX")
    trap 'rm -rf "$work"' EXIT
    # apt checks each file against the Sources index, itself checked by the
    # Release file's signature with Debian's archive key. The .dsc's own
    # signature is its uploader's, whose keyring (debian-keyring) is not
    # installed: dpkg-source is told not to look for it.
    (cd "$work" && apt-get "${apt[@]}" source --download-only "libsdl2=$version" >"$work/download.log" 2>&1 ||
        { cat "$work/download.log" >&2; exit 1; })
    echo "SDL2 $version: Debian's source package from $mirror, each file checked against the index signed with $keyring" >&2
    (cd "$work" && dpkg-source --no-check -x ./*.dsc sdl2 >/dev/null)
    # Its build says nothing unless it fails.
    {
        cmake -S "$work/sdl2" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$here/toolchain.cmake" \
            -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix.new" -DSDL_SHARED=OFF -DSDL_STATIC=ON \
            -DSDL_TEST=OFF && cmake --build "$work/build" && cmake --install "$work/build"
    } >"$work/build.log" 2>&1 || { cat "$work/build.log" >&2; exit 1; }
    cp "$work/sdl2/debian/copyright" "$prefix.new/share/licenses/SDL2/copyright"
    rm -rf "$prefix"
    mv "$prefix.new" "$prefix"
    echo "SDL2 $version for Windows: built into $prefix" >&2
fi
echo "$prefix"
