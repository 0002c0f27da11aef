#!/usr/bin/env bash
# Checks that a program of the suite answers its command line without a
# window: --help and --version print and exit 0; an unknown option or a
# stray argument says so on stderr and exits 2. No display is offered, so a
# program that tried to open a window would fail. The answers are English
# under the C locale and Russian under a Russian one.
#   scripts/check-command-line.sh <program>
set -euo pipefail
program="$1"
name="$(basename "$program")"

run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LANGUAGE -u LC_MESSAGES LC_ALL=C "$program" "$@"; }
run_ru() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LANGUAGE -u LC_ALL LANG=ru_RU.UTF-8 "$program" "$@"; }
fail() { echo "FAIL: $name $*" >&2; exit 1; }

for option in --version -v; do
  out="$(run "$option")" || fail "$option exited with $?"
  [[ "$(head -n 1 <<<"$out")" =~ ^"$name "[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "$option printed: $out"
  grep -q "^License GPLv3+" <<<"$out" || fail "$option names no licence: $out"
done
out="$(run_ru --version)" || fail "--version under ru_RU exited with $?"
grep -q "^Лицензия GPLv3+" <<<"$out" || fail "--version under ru_RU is not Russian: $out"

for option in --help -h; do
  out="$(run "$option")" || fail "$option exited with $?"
  for word in --help --version "-platform <" "-style <"; do
    grep -q -- "$word" <<<"$out" || fail "$option does not list $word: $out"
  done
  grep -q "^Usage: $name " <<<"$out" || fail "$option under LC_ALL=C is not English: $out"
  ! LC_ALL=C grep -q '[^ -~]' <<<"$out" || fail "$option under LC_ALL=C is not plain ASCII: $out"
done
out="$(run_ru --help)" || fail "--help under ru_RU exited with $?"
grep -q "^Использование: $name " <<<"$out" || fail "--help under ru_RU is not Russian: $out"

for argument in --no-such-option -x stray-argument; do
  status=0
  err="$(run "$argument" 2>&1 >/dev/null)" || status=$?
  [ "$status" -eq 2 ] || fail "$argument exited with $status, not 2: $err"
  bare="${argument#-}"; bare="${bare#-}"
  grep -q -- "$bare" <<<"$err" || fail "$argument is not named in: $err"
  grep -q -- "--help" <<<"$err" || fail "$argument does not point to --help: $err"
done
echo "$name: --version, --help and unknown options answered without a window"
