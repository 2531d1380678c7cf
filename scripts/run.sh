#!/usr/bin/env bash
# Builds the editor (release) and starts it, optionally on FILE.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKOV_TESTS=OFF -DKOV_BENCH=OFF >/dev/null
cmake --build build
if [ -x build/app/kov ]; then
  exec build/app/kov "$@"
else
  exec build/tools/kovtool info "$@"
fi
