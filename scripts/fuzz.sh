#!/usr/bin/env bash
# `make fuzz`: builds the fuzz targets with clang, libFuzzer, ASan and UBSan in their own build
# folder, with the work shared between two threads from a few elements on (FALTRIX_FUZZ_THRESHOLDS),
# lets the core tests write the seeds and replays them, then runs each target for FUZZ_SECONDS
# (default 600) over its seeds, its committed findings and a corpus that grows between runs. A
# finding stops its target and is kept in <build>/findings/<target>/.
#   FUZZ_BUILD    build folder (build-fuzz)
#   FUZZ_TARGETS  targets to run, e.g. "off obj" (all)
#   FUZZ_JOBS     compile jobs (nproc)
#   FUZZ_CXX      the clang++ to build with (the newest installed one with libFuzzer)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${FUZZ_BUILD:-build-fuzz}
seconds=${FUZZ_SECONDS:-600}
jobs=${FUZZ_JOBS:-$(nproc)}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
# Saving syncs its file: on tmpfs that costs nothing.
[ -w /dev/shm ] && export TMPDIR=${TMPDIR:-/dev/shm}

bash scripts/install-deps.sh
bash scripts/install-fuzz-deps.sh
compiler=${FUZZ_CXX:-$(bash scripts/fuzz-compiler.sh)}
# The symbolizer of the compiler's version, else the default one.
symbolizer=$(command -v "llvm-symbolizer-${compiler##*-}" || command -v llvm-symbolizer || true)
[ -n "$symbolizer" ] && export ASAN_SYMBOLIZER_PATH=${ASAN_SYMBOLIZER_PATH:-$symbolizer}

launcher=()
command -v ccache > /dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$compiler" \
  -DFALTRIX_BUILD_GUI=OFF -DFALTRIX_SANITIZER=address,undefined -DFALTRIX_BUILD_FUZZERS=ON \
  -DFALTRIX_LIBFUZZER=ON -DFALTRIX_FUZZ_THRESHOLDS=ON "${launcher[@]}" > /dev/null
cmake --build "$build" -j"$jobs" --target fuzzers faltrix_core_tests
# The smoke tests need the seeds, so ctest runs the core tests first.
(cd "$build" && ctest -j"$jobs" -R '^fuzz_smoke_' --output-on-failure > smoke.log) ||
  { tail -n 50 "$build/smoke.log"; exit 1; }

failed=()
while read -r target kind; do
  [ -n "${FUZZ_TARGETS:-}" ] && [[ " $FUZZ_TARGETS " != *" $target "* ]] && continue
  corpus="$build/corpus/$target"
  findings="$build/findings/$target"
  mkdir -p "$corpus" "$findings"
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
    -artifact_prefix="$findings/")
  [ -f "fuzz/dictionaries/$kind.dict" ] && options+=(-dict="fuzz/dictionaries/$kind.dict")
  folders=("$corpus" "$build/fuzz-seeds/$kind")
  [ -d "fuzz/regressions/$target" ] && folders+=("fuzz/regressions/$target")
  echo "== $target: $seconds s"
  if ! "$build/bin/${target}_fuzzer" "${options[@]}" "${folders[@]}" > "$build/$target.log" 2>&1
  then
    failed+=("$target")
    grep -A 30 -m 1 -E '^==[0-9]+==|runtime error|ERROR: libFuzzer' "$build/$target.log" || true
  fi
  grep -E '^stat::number_of_executed_units' "$build/$target.log" || true
done < "$build/fuzz-targets.txt"

if [ ${#failed[@]} -gt 0 ]; then
  echo "Findings in: ${failed[*]} (reproducers in $build/findings/; logs in $build/*.log)" >&2
  exit 1
fi
