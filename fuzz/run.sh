#!/usr/bin/env bash
# Builds and runs the fuzzers with clang's libFuzzer and sanitizers, apart from the gcc build.
#   fuzz/run.sh build <dir>                builds them in <dir>
#   fuzz/run.sh run <name> <dir> [secs]    runs one for secs (60) on fuzz/corpus/<name>
#   fuzz/run.sh replay <name> <dir> FILE.. runs one on the files given (a crash input, a corpus)
# The seed of a run is BEDRENT_FUZZ_SEED, else a random one; it is printed, and the same seed
# with the same corpus replays the run. Without clang both say so and exit 77 (skipped).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
skip=77

cxx=${BEDRENT_FUZZ_CXX:-$(command -v clang++-14 || command -v clang++ || true)}
cc=${BEDRENT_FUZZ_CC:-$(command -v clang-14 || command -v clang || true)}
if [ -z "$cxx" ] || [ -z "$cc" ] || ! command -v "$cxx" >/dev/null; then
  echo "fuzzers skipped: clang is not installed (apt-get install clang libclang-rt-14-dev)"
  exit $skip
fi
if [ ! -e "$("$cxx" -print-file-name=libclang_rt.fuzzer-x86_64.a)" ]; then
  echo "fuzzers skipped: clang's fuzzer runtime is missing (apt-get install libclang-rt-14-dev)"
  exit $skip
fi

cmd=${1:?usage: run.sh build|run|replay ...}
case "$cmd" in
  build)
    dir=${2:?build dir}
    export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$here")}
    export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
    cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
    cmake --build "$dir" -j"${BEDRENT_FUZZ_JOBS:-$(nproc)}"
    ;;
  run|replay)
    name=${2:?fuzzer name}
    dir=${3:?build dir}
    exe="$dir/$name"
    [ -x "$exe" ] || { echo "no fuzzer $exe: run '$0 build $dir' first" >&2; exit 1; }
    export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}
    export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
    export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
    seed=${BEDRENT_FUZZ_SEED:-$(( $(od -An -N4 -tu4 /dev/urandom) % 2147483647 + 1 ))}
    if [ "$name" = dates ] && [ -z "${TZ:-}" ]; then
      # Zones with daylight saving, changes of standard offset and local mean time, by the seed.
      zones=(Asia/Shanghai Europe/London America/New_York Australia/Lord_Howe America/Sao_Paulo Asia/Kolkata UTC)
      export TZ=${zones[$(( seed % ${#zones[@]} ))]}
    fi
    echo "fuzzer $name seed $seed${TZ:+ TZ=$TZ} (replay: BEDRENT_FUZZ_SEED=$seed${TZ:+ TZ=$TZ} $0 $*)"
    # libFuzzer fails with 77 of its own, which ctest would take for a skip.
    common=(-seed="$seed" -error_exitcode=1 -timeout=10 -rss_limit_mb=2560 -print_final_stats=1)
    if [ "$cmd" = replay ]; then
      shift 3
      exec "$exe" "${common[@]}" -runs=1 "$@"
    fi
    secs=${4:-60}
    found="$dir/found/$name"
    mkdir -p "$found" "$dir/artifacts"
    # New inputs land in the build folder; worth keeping ones are minimised into the corpus by hand
    # (fuzzer -merge=1 fuzz/corpus/<name> <found>).
    exec "$exe" "${common[@]}" -max_total_time="$secs" -artifact_prefix="$dir/artifacts/$name-" \
      "$found" "$here/corpus/$name"
    ;;
  *)
    echo "usage: $0 build|run|replay ..." >&2
    exit 2
    ;;
esac
