#!/usr/bin/env bash
# Checks that a program of the suite answers its command line without a
# window: --help and --version print and exit 0; an unknown option or a
# stray argument says so on stderr and exits 2. No display is offered, so a
# program that tried to open a window would fail.
#   scripts/check-command-line.sh <program>
set -euo pipefail
program="$1"
name="$(basename "$program")"

run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@"; }
fail() { echo "FAIL: $name $*" >&2; exit 1; }

for option in --version -v; do
  out="$(run "$option")" || fail "$option exited with $?"
  [[ "$out" =~ ^"$name "[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "$option printed: $out"
done

for option in --help -h; do
  out="$(run "$option")" || fail "$option exited with $?"
  for word in --help --version; do
    grep -q -- "$word" <<<"$out" || fail "$option does not list $word: $out"
  done
done

for argument in --no-such-option -x stray-argument; do
  status=0
  err="$(run "$argument" 2>&1 >/dev/null)" || status=$?
  [ "$status" -eq 2 ] || fail "$argument exited with $status, not 2: $err"
  bare="${argument#-}"; bare="${bare#-}"
  grep -q -- "$bare" <<<"$err" || fail "$argument is not named in: $err"
  grep -q -- "--help" <<<"$err" || fail "$argument does not point to --help: $err"
done
echo "$name: --version, --help and unknown options answered without a window"
