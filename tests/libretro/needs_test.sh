#!/usr/bin/env bash
# The core needs the C and C++ runtimes and zlib, and the system's own
# libraries on Windows, nothing more (no SDL); on Linux it shows the
# frontend its retro_ functions only.
#   needs_test.sh CORE (a .so or a .dll)
set -euo pipefail
core=$1
case $core in
*.dll)
    needs=$(x86_64-w64-mingw32-objdump -p "$core" | sed -n 's/^\tDLL Name: //p')
    allowed='^(KERNEL32|msvcrt|ole32|SHELL32|ADVAPI32|USER32)\.dll$'
    ;;
*)
    needs=$(readelf -d "$core" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
    allowed='^(libz\.so\.1|libstdc\+\+\.so\.6|libm\.so\.6|libgcc_s\.so\.1|libc\.so\.6)$'
    others=$(nm -D --defined-only "$core" | awk '{print $3}' | grep -v '^retro_' || true)
    [ -z "$others" ] || { echo "FAIL: the core shows more than its retro_ functions: $others"; exit 1; }
    ;;
esac
echo "$core needs:" $needs
extra=$(grep -viE "$allowed" <<<"$needs" || true)
[ -z "$extra" ] || { echo "FAIL: the core needs more: $extra"; exit 1; }
