#!/usr/bin/env bash
# Counts with callgrind the instructions of each window's start to its first
# paint and of its floor's (see floor.h): a figure the noise of a shared
# machine does not move. Prints the counts and the ratios window/floor.
#   bench/windows/callgrind-startup.sh [build-rel/bench/windows_bench]
set -euo pipefail
bench="$(realpath "${1:-build-rel/bench/windows_bench}")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work"/{home,config,data,cache,runtime,register,floors}
chmod 700 "$work/runtime"
export QT_QPA_PLATFORM=offscreen HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
  XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime"

start() { "$bench" --paint-once "$1" "$work/register"; }
instructions() {
  valgrind --tool=callgrind --callgrind-out-file="$work/out" "$bench" --paint-once "$1" "$work/register" \
    >/dev/null 2>"$work/log" || { cat "$work/log" >&2; exit 1; }
  awk '/^(summary|totals):/ {print $2; exit}' "$work/out"
}

printf '%-8s %16s %16s %8s\n' window instructions floor ratio
for program in reactor so2 korvel; do
  start "describe:$program" | tail -n +3 >"$work/floors/$program"
  floor="floor:$work/floors/$program"
  start "$program" >/dev/null && start "$floor" >/dev/null  # pictures cached, files read once
  window_ir="$(instructions "$program")"
  floor_ir="$(instructions "$floor")"
  printf '%-8s %16s %16s %8.3f\n' "$program" "$window_ir" "$floor_ir" "$(awk -v w="$window_ir" -v f="$floor_ir" 'BEGIN {print w / f}')"
done
