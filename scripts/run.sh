#!/usr/bin/env bash
# Installs what is missing, builds the program alone (no tests, no
# benchmarks), and starts Vellomat with the given arguments.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" vellomat
exec "$root/build/vellomat" "$@"
