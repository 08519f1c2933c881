#!/usr/bin/env bash
# The release folder's names, checksums and read-me: every artefact of a
# version is tarvune-VERSION-KIND.EXT, KIND the system and processor as that
# system names them.
#   release.sh place DIST VERSION KIND FILE   FILE copied in under its name
#   release.sh pack DIST VERSION KIND FOLDER EPOCH
#                                             FOLDER zipped in, under its name
#   release.sh sums DIST VERSION COMMIT       SHA256SUMS and README written
set -euo pipefail

# What each kind is, for the read-me; its file's extension.
describe() {
    case $1 in
    debian-amd64) echo "deb|the Debian package for 64-bit PCs (Debian 12 and its kin): apt-get install ./FILE" ;;
    debian-arm64) echo "deb|the Debian package for 64-bit ARM (Raspberry Pi OS 64-bit, Debian 12): apt-get install ./FILE" ;;
    windows-x64) echo "zip|the game for 64-bit Windows: unpack anywhere, run tarvune.exe" ;;
    web) echo "zip|the page for a game site (index.html at the root) or any web server" ;;
    libretro-linux-amd64) echo "zip|the libretro core for 64-bit PCs, its .info and the fonts for RetroArch's system folder" ;;
    libretro-linux-arm64) echo "zip|the libretro core for 64-bit ARM, its .info and the fonts" ;;
    libretro-windows-x64) echo "zip|the libretro core for 64-bit Windows, its .info and the fonts" ;;
    portmaster-aarch64) echo "zip|the PortMaster port for aarch64 Linux handhelds: unpack into the ports folder" ;;
    flatpak) echo "yml|the Flatpak manifest (builds the game from its source; see docs/packaging.md)" ;;
    source) echo "tar.gz|the source, as git archive gives the commit" ;;
    *) return 1 ;;
    esac
}

name_of() {  # name_of VERSION KIND
    local what
    what=$(describe "$2") || { echo "release.sh: no such kind of artefact: $2" >&2; exit 2; }
    echo "tarvune-$1-$2.${what%%|*}"
}

case ${1:-} in
place)
    name=$(name_of "$3" "$4")
    [ -f "$5" ] || { echo "release.sh: $5 is not a file" >&2; exit 1; }
    mkdir -p "$2"
    cp "$5" "$2/$name"
    chmod 644 "$2/$name"
    ;;
pack)
    name=$(name_of "$3" "$4")
    [ -d "$5" ] || { echo "release.sh: $5 is not a folder" >&2; exit 1; }
    mkdir -p "$2"
    "$(dirname "$0")/zip.sh" "$5" "$2/$name" "$6"
    ;;
sums)
    dist=$2
    rm -f "$dist/SHA256SUMS" "$dist/README"
    sums=$(cd "$dist" && find . -maxdepth 1 -type f -printf '%P\n' | LC_ALL=C sort | xargs -r sha256sum)
    echo "$sums" >"$dist/SHA256SUMS"
    {
        echo "Tarvune I $3, built from commit $4"
        echo
        echo "Each file is checked by its SHA-256 in SHA256SUMS: sha256sum -c SHA256SUMS"
        echo
        while read -r sum file; do
            kind=${file#tarvune-"$3"-}
            kind=${kind%%.*}
            what=$(describe "$kind") || { echo "release.sh: $file is of no known kind" >&2; exit 1; }
            printf '%s  %s bytes\n    %s\n' "$file" "$(stat -c %s "$dist/$file")" "${what#*|}"
            printf '    sha256 %s\n' "$sum"
        done <"$dist/SHA256SUMS"
    } >"$dist/README"
    chmod 644 "$dist/SHA256SUMS" "$dist/README"
    ;;
*)
    echo "usage: $0 place DIST VERSION KIND FILE | pack DIST VERSION KIND FOLDER EPOCH | sums DIST VERSION COMMIT" >&2
    exit 2
    ;;
esac
