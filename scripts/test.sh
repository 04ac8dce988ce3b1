#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. With --sanitize the
# same suite runs from a second build under AddressSanitizer and UBSan.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$root/build"
if [[ ${1:-} == --sanitize ]]; then
    dir="$root/build-sanitize"
    # Leaks of the platform libraries are not ours to judge; memory faults are.
    export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:strict_string_checks=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$@"
cd "$dir"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
