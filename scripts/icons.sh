#!/usr/bin/env bash
# Renders the PNG sizes of the icon from desktop/icons/org.talvoren.kov.svg (needs rsvg-convert,
# Debian package librsvg2-bin). Run after changing the SVG and commit the PNGs with it.
set -euo pipefail
cd "$(dirname "$0")/../desktop/icons"
for size in 16 32 48 64 128 256; do
  mkdir -p "${size}x${size}"
  rsvg-convert -w "$size" -h "$size" org.talvoren.kov.svg -o "${size}x${size}/org.talvoren.kov.png"
done
