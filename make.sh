#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds bedrent, and then runs it (./make.sh run), its tests (./make.sh test),
# its benchmarks (./make.sh bench) or makes its Debian package build/bedrent_<version>_<arch>.deb
# (./make.sh package).
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n qt6-gtk-platformtheme
  libsqlcipher-dev libsodium-dev libxlsxwriter-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  fonts-wqy-microhei fonts-noto-cjk xvfb xauth poppler-utils
  libpq-dev postgresql
  clang libclang-rt-14-dev)

# Only the package step checks its package with these.
PACKAGE_TOOLS=(lintian desktop-file-utils dpkg-dev)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

cores() { nproc 2>/dev/null || echo 1; }

# One compiler per core, but no more than memory holds (about 1.5 GB each with Qt and the
# precompiled headers) and no more than 16.
build_jobs() {
  local n mem_kb by_mem
  n=$(cores)
  mem_kb=$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || true)
  if [ -n "$mem_kb" ]; then
    by_mem=$((mem_kb / 1572864))
    [ "$by_mem" -lt 1 ] && by_mem=1
    [ "$by_mem" -lt "$n" ] && n=$by_mem
  fi
  [ "$n" -gt 16 ] && n=16
  echo "$n"
}

build() {
  export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  cmake --build build -j"$(build_jobs)"
}

case "${1:-run}" in
  run)
    install_missing
    build
    exec ./build/bedrent
    ;;
  test)
    install_missing
    build
    cd build
    # Each test program has its own temporary data files, so they run side by side.
    QT_QPA_PLATFORM=offscreen ctest -j"$(cores)" --output-on-failure --timeout 900
    ;;
  bench)
    install_missing
    build
    # One after another, so that they do not slow each other down; each judges its goals against
    # floors measured in its own run. The goals of all of them are repeated at the end.
    over=0
    for b in build/bench/*_bench; do
      [ -f "$b" ] && [ -x "$b" ] || continue
      echo "== $b"
      "$b" 2>&1 | tee "$b.out" || over=1
    done
    echo
    echo "Every goal (median of interleaved repetitions: measured / floor = ratio, limit):"
    grep -hE '^(PASS|OVER|NOT RUN)' build/bench/*_bench.out
    exit "$over"
    ;;
  package)
    install_missing "${PACKAGE_TOOLS[@]}"
    # The program counts as installed when it runs from the prefix it was built for.
    build -DCMAKE_INSTALL_PREFIX=/usr
    (cd build && cpack -G DEB)
    deb=$(ls -t build/bedrent_*.deb | head -n 1)
    desktop-file-validate packaging/bedrent.desktop
    lintian --fail-on error "$deb"
    echo "Package: $deb"
    ;;
  *)
    echo "usage: $0 [run|test|bench|package]" >&2
    exit 2
    ;;
esac
