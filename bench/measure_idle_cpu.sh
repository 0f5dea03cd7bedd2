#!/usr/bin/env bash
# What the theme editor costs while it waits for the user: the processor
# time (utime + stime of /proc/<pid>/stat, in clock ticks) and the wake-ups
# (voluntary context switches of all its threads) of a real themeedit in
# its own Xvfb over a spell of doing nothing.
#
#   bench/measure_idle_cpu.sh [build-dir] [seconds] [--after-beep]
#
# build-dir defaults to build, seconds to 30. With --after-beep the editor
# runs with its sounds on and first opens a message box, whose beep opens
# the audio device, and idles with the box open. Needs Xvfb, and xdotool
# for --after-beep.
set -euo pipefail
build="${1:-build}"
seconds="${2:-30}"
afterBeep="${3:-}"

scratch="$(mktemp -d)"
xvfb=""
editor=""
cleanup() {
  set +e
  for child in $editor $xvfb; do
    kill "$child" 2>/dev/null
    wait "$child" 2>/dev/null
  done
  rm -rf "$scratch"
}
trap cleanup EXIT

cp "$build/themeedit" "$scratch/"
cp -r "$build/ICONS" "$scratch/"
if [ "$afterBeep" = "--after-beep" ]; then
  mkdir -p "$scratch/CONFIG"
  printf '\001\000\000\000\000\000\000\000\000\000' > "$scratch/CONFIG/SYSTEM.BIN"  # sounds on
fi

exec {displayFd}<> <(:)
Xvfb -displayfd "$displayFd" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
read -r -u "$displayFd" number
export DISPLAY=":$number"

(cd "$scratch" && SDL_AUDIODRIVER=dummy exec ./themeedit) &
editor=$!
sleep 2
if [ "$afterBeep" = "--after-beep" ]; then
  window="$(xdotool search --sync --name '^Theme Editor$' | head -n 1)"
  # An unsaved colour change, then Open: the unsaved-changes question beeps.
  xdotool windowfocus --sync "$window" key alt+c alt+o
  sleep 2
fi

cpuTicks() { awk '{ print $14 + $15 }' "/proc/$editor/stat"; }
wakeups() { cat /proc/"$editor"/task/*/status | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n }'; }

ticksBefore="$(cpuTicks)"
wakeupsBefore="$(wakeups)"
sleep "$seconds"
ticks=$(( $(cpuTicks) - ticksBefore ))
woken=$(( $(wakeups) - wakeupsBefore ))
echo "idle ${seconds} s: ${ticks} clock ticks of CPU ($(getconf CLK_TCK) a second), ${woken} wake-ups"
