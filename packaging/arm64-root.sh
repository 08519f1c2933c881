#!/usr/bin/env bash
# Debian's arm64 packages that the cross build needs, unpacked into DIR/root:
# the libraries the game and its tests run with, with all they need, and the
# headers and link libraries of the few it builds against. apt reads the
# arm64 lists through a configuration of its own under DIR (sources, lists,
# cache and an empty dpkg status), so the system's architectures, lists and
# packages stay as they are, from the Debian archives the machine's apt uses
# (packaging/debian-archive.sh). Runs without root; DIR/root is kept while it
# holds the same packages.
#   arm64-root.sh DIR [bullseye]
# With bullseye, the older root the handheld port builds against: Debian 11's
# C library, its compiler's runtime and SDL2's headers, no X11.
set -euo pipefail
DIR=$(realpath -m "$1")
ROOT=$DIR/root
case "${2:-}" in
"")
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    RUNTIME=(libc6 libstdc++6 libsdl2-2.0-0 zlib1g libx11-6 libxext6)
    HEADERS=(libsdl2-dev zlib1g-dev libx11-dev libxext-dev x11proto-dev libgtest-dev)
    ;;
bullseye)
    codename=bullseye
    RUNTIME=(libc6 libstdc++6 libsdl2-2.0-0 libudev1 zlib1g)
    HEADERS=(libc6-dev linux-libc-dev libgcc-10-dev libstdc++-10-dev libsdl2-dev zlib1g-dev libgtest-dev libgmock-dev)
    ;;
*)
    echo "usage: $0 DIR [bullseye]" >&2
    exit 2
    ;;
esac
WANTED="$codename: ${RUNTIME[*]} / ${HEADERS[*]}"
[ "$(cat "$ROOT/.complete" 2>/dev/null)" = "$WANTED" ] && exit 0

keyring=/usr/share/keyrings/debian-archive-keyring.gpg
here=$(dirname "$0")
debian=$("$here/debian-archive.sh")
security=$("$here/debian-archive.sh" security)
APT=$DIR/apt
rm -rf "$APT" "$ROOT" "$DIR/dpkg"  # and cross-depends.sh's database of them
mkdir -p "$APT/lists/partial" "$APT/archives/partial" "$APT/cache" "$APT/sources.list.d" "$ROOT"
: >"$APT/status"
{
    echo "deb [arch=arm64 signed-by=$keyring] $debian $codename main"
    echo "deb [arch=arm64 signed-by=$keyring] $debian $codename-updates main"
    # This machine's mirror keeps no arm64 files of bullseye's security suite.
    [ "$codename" = bullseye ] ||
        echo "deb [arch=arm64 signed-by=$keyring] $security $codename-security main"
} >"$APT/sources.list"
apt=(apt-get -q -o APT::Architecture=arm64 -o APT::Architectures=arm64
    -o Dir::Etc::SourceList="$APT/sources.list" -o Dir::Etc::SourceParts="$APT/sources.list.d"
    -o Dir::State="$APT" -o Dir::State::Lists="$APT/lists" -o Dir::State::status="$APT/status"
    -o Dir::Cache="$APT/cache" -o Dir::Cache::Archives="$APT/archives"
    -o Acquire::Languages=none -o Acquire::IndexTargets::deb::DEP-11::DefaultEnabled=false)
[ "$(id -u)" -ne 0 ] || apt+=(-o APT::Sandbox::User=root)  # _apt cannot write into the caller's folder

"${apt[@]}" update >"$APT/update.log" || { cat "$APT/update.log" >&2; exit 1; }
"${apt[@]}" install -y --download-only --no-install-recommends "${RUNTIME[@]}" >"$APT/install.log" ||
    { cat "$APT/install.log" >&2; exit 1; }
(cd "$APT/archives" && "${apt[@]}" download "${HEADERS[@]}" >"$APT/download.log") ||
    { cat "$APT/download.log" >&2; exit 1; }
for deb in "$APT"/archives/*.deb; do dpkg-deb -x "$deb" "$ROOT"; done
# Links that name a file of the system (libz.so) name the root's instead.
find "$ROOT" -type l -lname '/*' -print0 | while IFS= read -r -d '' link; do
    ln -sfn "$ROOT$(readlink "$link")" "$link"
done
# bullseye's SDL2 names its files under /usr, not where its config file is.
sed -i "s|^set(prefix \"/usr\")|set(prefix \"$ROOT/usr\")|" "$ROOT"/usr/lib/aarch64-linux-gnu/cmake/SDL2/sdl2-config.cmake
echo "$WANTED" >"$ROOT/.complete"
echo "$(find "$APT/archives" -name '*.deb' | wc -l) arm64 packages of $codename unpacked into $ROOT" >&2
