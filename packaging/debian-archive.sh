#!/usr/bin/env bash
# packaging/debian-archive.sh [security]: the URL of the Debian archive (or
# of its security archive) that the machine's apt is configured with, the
# first whose signed Release file is labelled Debian (Debian-Security);
# TARVUNE_DEBIAN_MIRROR (TARVUNE_DEBIAN_SECURITY_MIRROR) names another.
# Refuses, with status 2, anything but one http(s) or file URL, which could
# otherwise add options or another line to a source list.
set -euo pipefail
case "${1:-}" in
"") label=Debian variable=TARVUNE_DEBIAN_MIRROR fallback=http://deb.debian.org/debian ;;
security) label=Debian-Security variable=TARVUNE_DEBIAN_SECURITY_MIRROR fallback=http://deb.debian.org/debian-security ;;
*)
    echo "usage: $0 [security]" >&2
    exit 2
    ;;
esac
url=${!variable:-$(apt-get indextargets --format '$(LABEL) $(TARGET_OF) $(REPO_URI)' |
    awk -v label="$label" '$1 == label && $2 == "deb" { print $3; exit }')}
if [ -z "$url" ]; then
    url=$fallback
    echo "apt's lists name no archive labelled $label: $url ($variable names another)" >&2
fi
[[ "$url" =~ ^(https?|file)://[^[:space:]]+$ && "$url" != *[][]* ]] || {
    echo "not an archive's URL: $url" >&2
    exit 2
}
echo "$url"
