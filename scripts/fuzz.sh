#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each from its seeds for a while:
#   scripts/fuzz.sh [SECONDS]        (default 60 a target)
# Exits non-zero when any target crashes, trips a sanitizer, allocates past its limit or hangs;
# the input that did it is left in build/fuzz/findings/<target>/ (commit it under
# fuzz/corpus/<target>/ with the fix, so every test run replays it).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

cmake --preset fuzz
cmake --build --preset fuzz

failed=()
for target in build/fuzz/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=${target##*/fuzz_}
  # Absolute: a harness may run its input in a scratch folder of its own.
  work=$PWD/build/fuzz/runs/$name
  findings=$PWD/build/fuzz/findings/$name
  rm -rf "$work"
  mkdir -p "$work" "$findings"
  # The seeds are named in sorted order rather than read from a folder: the order a folder lists
  # its files in differs between file systems, and it decides which inputs the run explores.
  seeds=$PWD/build/fuzz/runs/$name.seeds
  find "$PWD/fuzz/corpus/$name" -type f -print | LC_ALL=C sort | paste -sd, - > "$seeds"
  # One input may take 10 s and 1 GB in one allocation at most: a small file that asks for
  # more (a picture header claiming gigapixels) is a fault, not a slow input.
  # A fixed seed (FUZZ_SEED to change it). With FUZZ_RUNS=ci each target runs a fixed number of
  # inputs (about a minute each here) instead of a time, so a slow machine explores as far as a
  # fast one. Two runs still part ways after a while (the coverage an input reaches is not quite
  # the same from run to run), so CI can find what a run here did not: fuzz longer before
  # submitting (scripts/fuzz.sh 900, FUZZ_SEED=2 ...).
  limit=(-max_total_time="$seconds")
  if [ "${FUZZ_RUNS:-}" = "ci" ]; then
    case "$name" in
      png_decode) runs=2000000 ;;
      preferences_store) runs=8000 ;;
      scenario_reader) runs=30000 ;;
      template_reader) runs=400000 ;;
      value_json) runs=300000 ;;
      contraption_file) runs=40000 ;;
      contraption_metadata) runs=800000 ;;
      contraption_archive) runs=12000 ;;
      *) runs=150000 ;;
    esac
    limit=(-runs="$runs" -max_total_time=600)
    echo "== fuzz $name for $runs inputs"
  else
    echo "== fuzz $name for ${seconds}s"
  fi
  if ! "$target" -seed="${FUZZ_SEED:-1}" "${limit[@]}" -timeout=10 -malloc_limit_mb=1024 -rss_limit_mb=3072 \
       -artifact_prefix="$findings"/ -print_final_stats=1 -seed_inputs=@"$seeds" "$work" 2>"$findings/log.txt"; then
    tail -n 40 "$findings/log.txt"
    failed+=("$name")
  else
    grep -E "^stat::(number_of_executed_units|new_units_added)" "$findings/log.txt" || true
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failed: ${failed[*]} (inputs in build/fuzz/findings/)"
  exit 1
fi
echo "fuzz: every target ran clean (${FUZZ_RUNS:+a fixed number of inputs, }${seconds}s at most)"
