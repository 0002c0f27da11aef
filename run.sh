#!/usr/bin/env bash
# Builds the suite (release) and starts one program: reactor (default), so2 or korvel.
set -euo pipefail
cd "$(dirname "$0")"
program="${1:-reactor}"
case "$program" in
  reactor|so2|korvel) ;;
  *) echo "usage: $0 [reactor|so2|korvel]" >&2; exit 2 ;;
esac
scripts/ensure-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DSUITE_TESTS=OFF -DSUITE_BENCH=ON >/dev/null
cmake --build build --target "$program"
exec "build/$program/$program"
