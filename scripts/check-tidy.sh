#!/usr/bin/env bash
# Runs clang-tidy (checks in .clang-tidy) on the sources of the libraries
# without widgets: the numeric cores and common's core. Any finding fails.
#   scripts/check-tidy.sh [build dir, default build]   (JOBS=n to run n at once)
# The build dir must be configured (it holds compile_commands.json and the
# list of core sources); the cores need not be built.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
sources=$build/suite_core_sources.txt
if [[ ! -f $build/compile_commands.json || ! -f $sources ]]; then
    echo "check-tidy: configure $build first (cmake -S . -B $build ...)" >&2
    exit 2
fi
# GCC's own warning options mean nothing to clang.
xargs -a "$sources" -P "${JOBS:-2}" -n 1 \
    clang-tidy -p "$build" --quiet --extra-arg=-Wno-unknown-warning-option 2> >(grep -v ' warnings\? generated' >&2)
echo "check-tidy: $(wc -l <"$sources") core sources clean"
