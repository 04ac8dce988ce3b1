#!/usr/bin/env bash
# Configures and builds into build/ (parallel over all cores); with
# --sanitize, into build-sanitize/ with AddressSanitizer and UBSan. Further
# arguments name the targets to build (all of them when none is named).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$root/build"
extra=()
if [[ ${1:-} == --sanitize ]]; then
    shift
    dir="$root/build-sanitize"
    # Line numbers in the sanitizers' stack traces need debug information.
    extra=(-DVELLO_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo)
fi
targets=()
for target in "$@"; do
    targets+=(--target "$target")
done
# A plain configure builds optimised (Release, see CMakeLists.txt); a build
# directory keeps the type it was first configured with.
cmake -S "$root" -B "$dir" "${extra[@]}" >/dev/null
cmake --build "$dir" --parallel "$(nproc)" "${targets[@]}"
