#!/usr/bin/env bash
# Builds the suite as it is shipped (Release, no sanitizers), installs it into
# a temporary root and checks the files, validates the menu entries and the
# AppStream metadata, runs the installed programs, then builds the Debian
# package with CPack and checks its contents and dependencies.
#   scripts/check-package.sh [build-folder]     (default: build-package)
# The package is left in the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-package}"
ids=(reactor so2 korvel)
prefix=io.github.chemlab

fail() { echo "FAIL: $*" >&2; exit 1; }

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DSUITE_SANITIZE=OFF -DSUITE_TESTS=OFF -DSUITE_BENCH=OFF >/dev/null
cmake --build "$build" --target "${ids[@]}"

root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT

# What an installation holds, nothing more.
expected=(/usr/share/doc/chemlab/copyright)
for p in "${ids[@]}"; do
  expected+=("/usr/bin/chemlab-$p"
             "/usr/share/applications/$prefix.$p.desktop"
             "/usr/share/icons/hicolor/scalable/apps/$prefix.$p.svg"
             "/usr/share/metainfo/$prefix.$p.metainfo.xml")
done
expected_list="$(printf '%s\n' "${expected[@]}" | sort)"

DESTDIR="$root/tree" cmake --install "$build" --prefix /usr --strip >/dev/null
installed="$(cd "$root/tree" && find . ! -type d | sed 's|^\.||' | sort)"
[ "$installed" = "$expected_list" ] ||
  fail "installed files differ:"$'\n'"$(diff <(echo "$expected_list") <(echo "$installed") || true)"
for p in "${ids[@]}"; do
  [ -x "$root/tree/usr/bin/chemlab-$p" ] || fail "chemlab-$p is not executable"
done

for entry in "$root"/tree/usr/share/applications/*.desktop; do
  report="$(desktop-file-validate "$entry" 2>&1)" || fail "desktop-file-validate: $report"
  # Hints (three main categories, as the menus want them) are fine; warnings are not.
  if grep -E "(error|warning):" <<<"$report"; then fail "desktop-file-validate $(basename "$entry")"; fi
done
appstreamcli validate --no-net --explain "$root"/tree/usr/share/metainfo/*.metainfo.xml >/dev/null ||
  fail "appstreamcli validate: $(appstreamcli validate --no-net "$root"/tree/usr/share/metainfo/*.metainfo.xml)"
# The entries, icons and metadata fit together as a software centre reads them.
appstreamcli validate-tree --no-net "$root/tree" >/dev/null ||
  fail "appstreamcli validate-tree: $(appstreamcli validate-tree --no-net "$root/tree")"

# The installed programs: their command line, and a start with a window (offscreen)
# that must still be running after a few seconds.
export HOME="$root/home"
unset XDG_DATA_HOME XDG_CONFIG_HOME
for p in "${ids[@]}"; do
  scripts/check-command-line.sh "$root/tree/usr/bin/chemlab-$p"
done
pids=()
for p in "${ids[@]}"; do
  QT_QPA_PLATFORM=offscreen timeout 4 "$root/tree/usr/bin/chemlab-$p" >"$root/$p.log" 2>&1 &
  pids+=($!)
done
for i in "${!ids[@]}"; do
  status=0
  wait "${pids[$i]}" || status=$?
  [ "$status" -eq 124 ] || fail "chemlab-${ids[$i]} ended with $status on its own: $(cat "$root/${ids[$i]}.log")"
done
# The installed trainer keeps its register in the user's data folder, not beside /usr/bin.
[ -d "$HOME/.local/share/chemlab/korvel" ] || fail "no register folder in the user's data folder"
echo "installed tree: files, menu entries, metadata and programs checked"

rm -f "$build"/chemlab_*.deb
cpack --config "$build/CPackConfig.cmake" -B "$build" -G DEB >/dev/null
package="$(ls "$build"/chemlab_*.deb)"
contents="$(dpkg-deb --contents "$package" | awk '{print $NF}' | sed 's|^\.||')"
for file in "${expected[@]}"; do
  grep -qx -- "$file" <<<"$contents" || fail "$package lacks $file"
done
depends="$(dpkg-deb --field "$package" Depends)"
for library in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6; do
  grep -q "$library" <<<"$depends" || fail "$package does not depend on $library: $depends"
done
if grep -qE "libasan|libubsan" <<<"$depends"; then fail "$package is a sanitizer build: $depends"; fi
echo "package: $package"
echo "  Depends: $depends"
