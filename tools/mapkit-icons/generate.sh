#!/usr/bin/env bash
# Rebuilds the map kit's route-marker images into src/platform/mapkit/mapkit.bundle/images.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
g++ -std=c++17 -fPIC -o "$tmp/generate" "$here/generate.cpp" $(pkg-config --cflags --libs Qt6Gui)
"$tmp/generate" "$root/src/platform/mapkit/mapkit.bundle/images"
