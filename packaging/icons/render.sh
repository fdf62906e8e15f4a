#!/usr/bin/env bash
# Renders bedrent.svg to the PNG sizes of the hicolor theme (needs rsvg-convert, package librsvg2-bin).
# The PNGs are kept in the repository so that neither a build nor a package needs the renderer.
set -euo pipefail
cd "$(dirname "$0")"
for s in 16 32 48 64 128 256; do
  rsvg-convert -w "$s" -h "$s" bedrent.svg -o "bedrent-$s.png"
done
