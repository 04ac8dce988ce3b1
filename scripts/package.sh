#!/usr/bin/env bash
# Installs what is missing, builds the program and makes a Debian package of
# it in build/ (vellomat_VERSION_ARCH.deb); install it with
#   sudo apt install ./build/vellomat_*.deb
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" vellomat
cd "$root/build"
cpack -G DEB
