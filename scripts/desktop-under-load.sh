#!/usr/bin/env bash
# Runs the tests that start a desktop of their own (an X server, a window
# manager, a Wayland compositor, a screen reader: ctest -L desktop) as a busy
# machine runs them: CPU hogs (stress-ng, two a processor) beside them, as
# many tests at once as processors, round after round.
#
#   scripts/desktop-under-load.sh [BUILD_FOLDER] [--rounds N] [--hogs-per-cpu N]
#                                 [--round-limit SECONDS] [--logs FOLDER] [-R REGEX] [-E REGEX]
#
# BUILD_FOLDER: a build with the tests (default build/test, as scripts/test.sh
# builds it; the script does not build). Each round runs under a time limit
# (default 1800 s, each test at most 900 s); its ctest output goes to
# FOLDER/round-N.log (default BUILD_FOLDER/desktop-under-load). One line a
# round tells what failed (the hogs' own output goes to FOLDER/hogs.log); the
# end sums up how often each test failed. Exit
# status 0 when every round passed. -R and -E choose among the desktop tests
# as ctest's options do. The hogs end with the script, however it ends.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/test
rounds=5
hogs_per_cpu=2
round_limit=1800
logs=
regex=
exclude=
usage() {
  sed -n '7,8p' "$0" | sed 's/^# *//' >&2
  exit 2
}
while [ $# -gt 0 ]; do
  case "$1" in
    --rounds) rounds=${2:?}; shift 2 ;;
    --hogs-per-cpu) hogs_per_cpu=${2:?}; shift 2 ;;
    --round-limit) round_limit=${2:?}; shift 2 ;;
    --logs) logs=${2:?}; shift 2 ;;
    -R) regex=${2:?}; shift 2 ;;
    -E) exclude=${2:?}; shift 2 ;;
    -h|--help) usage ;;
    -*) echo "desktop-under-load.sh: unknown option $1" >&2; usage ;;
    *) build=$1; shift ;;
  esac
done
for number in "$rounds" "$hogs_per_cpu" "$round_limit"; do
  case "$number" in
    ''|*[!0-9]*) echo "desktop-under-load.sh: not a number: $number" >&2; usage ;;
  esac
done
if [ ! -f "$build/CTestTestfile.cmake" ]; then
  echo "desktop-under-load.sh: $build holds no tests; build them first (bash scripts/test.sh builds build/test)" >&2
  exit 2
fi
logs=${logs:-$build/desktop-under-load}
mkdir -p "$logs"

bash scripts/install-deps.sh

# The environment of scripts/test.sh.
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

cpus=$(nproc)
selection=(-L desktop)
[ -n "$regex" ] && selection+=(-R "$regex")
[ -n "$exclude" ] && selection+=(-E "$exclude")
count=$(ctest --test-dir "$build" -N "${selection[@]}" | sed -n 's/^Total Tests: *//p')
if [ "${count:-0}" -eq 0 ]; then
  echo "desktop-under-load.sh: no test labelled desktop is chosen in $build" >&2
  exit 2
fi

# The hogs run in a process group of their own, ended by its id on any exit
# (an error, Ctrl+C, a kill of the script).
hogs=
stop_hogs() {
  if [ -n "$hogs" ]; then
    kill -TERM -- "-$hogs" 2>/dev/null || true
    wait "$hogs" 2>/dev/null || true
    hogs=
  fi
}
trap stop_hogs EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP
hog_limit=$((rounds * (round_limit + 60)))
setsid stress-ng --cpu $((cpus * hogs_per_cpu)) --cpu-load 100 --timeout "${hog_limit}s" --quiet >"$logs/hogs.log" 2>&1 &
hogs=$!

echo "$count desktop tests, $rounds rounds, $cpus at once, beside $((cpus * hogs_per_cpu)) CPU hogs; logs in $logs"
declare -A failures=()
failed_rounds=0
for round in $(seq 1 "$rounds"); do
  log=$logs/round-$round.log
  started=$(date +%s)
  status=0
  timeout --kill-after=60 "$round_limit" \
    ctest --test-dir "$build" "${selection[@]}" -j "$cpus" --timeout 900 --output-on-failure >"$log" 2>&1 ||
    status=$?
  took=$(($(date +%s) - started))
  # ctest lists each failed test as "  12 - name (Failed)".
  failed=$(sed -n '/^The following tests FAILED:/,$p' "$log" | sed -n 's/^[[:space:]]*[0-9]* - \(.*\)$/\1/p')
  if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    echo "round $round: stopped at its limit of $round_limit s; see $log"
    failed_rounds=$((failed_rounds + 1))
  elif [ -n "$failed" ]; then
    echo "round $round ($took s): failed: $(echo "$failed" | paste -sd ',' | sed 's/,/, /g'); see $log"
    failed_rounds=$((failed_rounds + 1))
  elif [ "$status" -ne 0 ]; then
    echo "round $round ($took s): ctest ended with status $status; see $log"
    failed_rounds=$((failed_rounds + 1))
  else
    echo "round $round ($took s): all $count passed"
  fi
  while IFS= read -r line; do
    [ -z "$line" ] && continue
    name=${line%% (*}
    failures[$name]=$((${failures[$name]:-0} + 1))
  done <<<"$failed"
done

stop_hogs
if [ "$failed_rounds" -eq 0 ]; then
  echo "every round passed"
  exit 0
fi
echo "$failed_rounds of $rounds rounds failed; failures per test:"
for name in "${!failures[@]}"; do
  echo "  $name: ${failures[$name]} of $rounds"
done | sort
exit 1
