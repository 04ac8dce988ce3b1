#!/usr/bin/env bash
# Configures and builds into build/ (parallel over all cores); with
# --sanitize, into build-sanitize/ with AddressSanitizer and UBSan.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$root/build"
extra=()
if [[ ${1:-} == --sanitize ]]; then
    dir="$root/build-sanitize"
    extra=(-DVELLO_SANITIZE=ON)
fi
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${extra[@]}" >/dev/null
cmake --build "$dir" --parallel "$(nproc)"
