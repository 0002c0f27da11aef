#!/usr/bin/env bash
# Fails when any tracked C++ source differs from what .clang-format makes of
# it; the diagnostics name the file and line. Fix with
#   git ls-files '*.cpp' '*.h' | xargs clang-format -i
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
echo "check-format: every tracked source is formatted"
