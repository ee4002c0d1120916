#!/usr/bin/env bash
# Start-up of the real program under Xvfb, beside the other desktop patience programs that are
# installed (those that are not are skipped): each is started N times and the median time from
# the start until its main window is mapped, and its resident memory at that moment, are
# reported, with the program's ratios to the fastest other program. The program runs in a fresh
# program folder each time (a first start with no settings), and one run more prints its
# start-up steps (MIRTELLO_STARTUP_TIMES).
#   bash bench/startup.sh [program] [runs]
# program defaults to build/release/bin/mirtello (else build/test/bin/mirtello); runs to 9.
# Needs Xvfb and xwininfo (x11-utils). Not part of the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-}
runs=${2:-9}
if [ -z "$program" ]; then
  program=build/release/bin/mirtello
  [ -x "$program" ] || program=build/test/bin/mirtello
fi
program=$(realpath "$program")
bin=$(dirname "$program")

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
sleep 1

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# The id of a viewable top-level window whose name matches the pattern and that is wider than
# the given width (the program's splash window is narrower than its main window), if any.
mapped_window() {
  local pattern=$1 min=$2
  DISPLAY=$display xwininfo -root -children 2>/dev/null |
    awk -v p="$pattern" '$0 ~ p && /^ +0x/ { print $1 }' | while read -r id; do
      info=$(DISPLAY=$display xwininfo -id "$id" 2>/dev/null) || continue
      w=$(awk '/Width:/ { print $2 }' <<<"$info")
      if grep -q 'IsViewable' <<<"$info" && [ "${w:-0}" -gt "$min" ]; then echo "$id"; return; fi
    done
}

median() { printf '%s\n' "$@" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

# A program folder of its own, so that the run is a first start with no settings.
fresh_folder() {
  local folder
  folder=$(mktemp -d "$work/run.XXXX")
  cp "$program" "$folder/mirtello"
  for f in GAMES.DAT TRV.RGF trivanto.hlp; do [ -e "$bin/$f" ] && ln -s "$bin/$f" "$folder/$f"; done
  echo "$folder"
}

# measure NAME PATTERN MINWIDTH COMMAND...: sets med_ms and med_kb. A command "@fresh" is the
# program in a fresh program folder, made before the clock starts.
measure() {
  local name=$1 pattern=$2 min=$3
  shift 3
  local times=() rss=() i start end kb pid cmd
  for ((i = 1; i <= runs; i++)); do
    local home="$work/home-$name-$i"
    mkdir -p "$home"
    cmd=("$@")
    [ "$1" = "@fresh" ] && cmd=("$(fresh_folder)/mirtello")
    start=$(now_ms)
    HOME=$home XDG_CONFIG_HOME=$home/.config DISPLAY=$display QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy \
      ASAN_OPTIONS=detect_leaks=0 setsid "${cmd[@]}" >/dev/null 2>&1 &
    pid=$!
    while [ -z "$(mapped_window "$pattern" "$min")" ]; do
      if ! kill -0 $pid 2>/dev/null; then echo "$name run $i: ended before its window was mapped" >&2; return 1; fi
      sleep 0.005
    done
    end=$(now_ms)
    kb=$(awk '/VmRSS/ { print $2 }' /proc/$pid/status 2>/dev/null) || kb=""
    if [ -z "$kb" ]; then echo "$name run $i: ended as its window was mapped" >&2; return 1; fi
    kill -- -$pid 2>/dev/null || kill $pid
    wait $pid 2>/dev/null || true
    times+=($((end - start)))
    rss+=("$kb")
  done
  med_ms=$(median "${times[@]}")
  med_kb=$(median "${rss[@]}")
  printf '%-16s median of %d runs: %5d ms to the mapped main window, %6.1f MiB resident (runs: %s ms)\n' \
    "$name" "$runs" "$med_ms" "$(awk -v k="$med_kb" 'BEGIN { print k / 1024 }')" "${times[*]}"
}

measure mirtello '"Mirtello' 400 @fresh
own_ms=$med_ms own_kb=$med_kb

# Other patience programs of the distribution: name, window name pattern, command.
others=(
  "aisleriot|\"|/usr/games/sol"
  "kpat|\"|/usr/games/kpat"
  "ace-solitaire|\"|/usr/games/ace-solitaire"
)
best_ms="" best_kb="" best=""
for entry in "${others[@]}"; do
  IFS='|' read -r name pattern cmd <<<"$entry"
  if [ ! -x "$cmd" ]; then echo "$name: not installed, skipped"; continue; fi
  measure "$name" "$pattern" 200 "$cmd" || continue
  if [ -z "$best_ms" ] || [ "$med_ms" -lt "$best_ms" ]; then best_ms=$med_ms best_kb=$med_kb best=$name; fi
done
if [ -n "$best" ]; then
  awk -v a="$own_ms" -v b="$best_ms" -v ka="$own_kb" -v kb="$best_kb" -v n="$best" 'BEGIN {
    printf "mirtello / %s (the fastest other): start-up %.2f (goal 0.25), memory %.2f (goal 0.5)\n", n, a / b, ka / kb }'
fi

echo "start-up steps of one more run:"
folder=$(fresh_folder)
DISPLAY=$display QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 MIRTELLO_STARTUP_TIMES=1 \
  "$folder/mirtello" 2>"$work/steps.txt" >/dev/null &
pid=$!
for ((i = 0; i < 400; i++)); do
  grep -q "first events handled" "$work/steps.txt" 2>/dev/null && break
  sleep 0.01
done
kill $pid 2>/dev/null || true
wait $pid 2>/dev/null || true
grep '^start-up:' "$work/steps.txt" || echo "(no step timings)"
