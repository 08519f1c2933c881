#!/bin/sh
# A page program's script with its data package named by the data's SHA-256
# instead of the random id emscripten's packager gives it (the id only names
# a preload cache the page does not use): one build, one script.
#   steady_package_id.sh SCRIPT DATA
set -eu
sum=$(sha256sum "$2" | cut -c1-32)
sed -i "s/\"package_uuid\":\"[^\"]*\"/\"package_uuid\":\"$sum\"/" "$1"
grep -q "\"package_uuid\":\"$sum\"" "$1" || { echo "steady_package_id.sh: no package id in $1" >&2; exit 1; }
