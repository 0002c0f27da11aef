#!/usr/bin/env bash
# Fails when a core library (an archive) refers to any symbol that Qt Widgets
# defines: the numeric cores link Qt Core and Gui only.
#   check-core-links.sh <core archive> <libQt6Widgets shared library>
set -euo pipefail
archive=$1
widgets=$2
exports=$(mktemp)
trap 'rm -f "$exports"' EXIT
nm -D --defined-only "$widgets" | awk 'NF == 3 && $2 != "A" { sub(/@.*/, "", $3); print $3 }' | sort -u >"$exports"
found=$(nm -u "$archive" | awk 'NF == 2 { print $2 }' | sort -u | comm -12 - "$exports")
if [[ -n $found ]]; then
    echo "$(basename "$archive") uses Qt Widgets:" >&2
    c++filt <<<"$found" | head -n 20 >&2
    exit 1
fi
echo "$(basename "$archive"): no Qt Widgets symbol"
