#!/usr/bin/env bash
# Start-up of the real program under Xvfb: starts it N times in a fresh program folder and
# reports the median time from the start until the main window is mapped, and the resident
# memory at that moment.
#   bash bench/startup.sh [program] [runs]
# program defaults to build/release/bin/mirtello (else build/test/bin/mirtello); runs to 9.
# Needs Xvfb and xwininfo (x11-utils).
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

# The id of a viewable top-level window of the program larger than the splash window, if any.
main_window() {
  DISPLAY=$display xwininfo -root -children 2>/dev/null |
    awk '/"Mirtello/ { print $1 }' | while read -r id; do
      info=$(DISPLAY=$display xwininfo -id "$id" 2>/dev/null) || continue
      w=$(awk '/Width:/ { print $2 }' <<<"$info")
      if grep -q 'IsViewable' <<<"$info" && [ "${w:-0}" -gt 400 ]; then echo "$id"; return; fi
    done
}

times=()
rss=()
for ((i = 1; i <= runs; i++)); do
  folder="$work/run$i"
  mkdir -p "$folder"
  # A program folder of its own, so every run is a first start with no settings.
  cp "$program" "$folder/mirtello"
  for f in GAMES.DAT TRV.RGF trivanto.hlp; do [ -e "$bin/$f" ] && ln -s "$bin/$f" "$folder/$f"; done
  start=$(now_ms)
  DISPLAY=$display QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 "$folder/mirtello" \
    >/dev/null 2>&1 &
  pid=$!
  while [ -z "$(main_window)" ]; do
    kill -0 $pid 2>/dev/null || { echo "run $i: the program ended before its window was mapped" >&2; exit 1; }
    sleep 0.005
  done
  end=$(now_ms)
  kb=$(awk '/VmRSS/ { print $2 }' /proc/$pid/status)
  kill $pid
  wait $pid 2>/dev/null || true
  times+=($((end - start)))
  rss+=("$kb")
  echo "run $i: $((end - start)) ms, $((kb / 1024)) MiB resident"
done

median() { printf '%s\n' "$@" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
echo "median over $runs runs: $(median "${times[@]}") ms to the mapped main window," \
  "$(( $(median "${rss[@]}") / 1024 )) MiB resident"
