#!/usr/bin/env bash
# Builds the suite as it is shipped (Release, no sanitizers), installs it into
# a temporary root and checks the files, validates the menu entries, the
# AppStream metadata and the manual pages, runs the installed programs, then
# builds the Debian package with CPack, checks its contents, dependencies and
# permissions, and runs lintian on it: an error or a warning fails.
#   scripts/check-package.sh [build-folder]     (default: build-package)
# The package is left in the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-package}"
ids=(reactor so2 korvel)
prefix=io.github.chemlab

fail() { echo "FAIL: $*" >&2; exit 1; }
# Compressed as Debian wants it (gzip -9n): deflate, no name, no time, best compression.
debian_gzip() {
  gzip -t "$1" || fail "$1 is not gzip"
  [ "$(head -c 9 "$1" | od -An -tx1 | tr -d ' \n')" = 1f8b08000000000002 ] ||
    fail "$1 is not compressed with gzip -9n"
}

# A compiler launcher (CMAKE_CXX_COMPILER_LAUNCHER=ccache in the environment)
# is passed on; without one the build is as CI does it.
launcher=()
[ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ] || launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER="$CMAKE_CXX_COMPILER_LAUNCHER")
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DSUITE_SANITIZE=OFF -DSUITE_TESTS=OFF -DSUITE_BENCH=OFF "${launcher[@]}" >/dev/null
# The programs, their manual pages and the compressed changelog.
cmake --build "$build"

root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT

# What an installation holds, nothing more.
expected=(/usr/share/doc/chemlab/copyright /usr/share/doc/chemlab/changelog.Debian.gz
          /usr/share/lintian/overrides/chemlab)
for p in "${ids[@]}"; do
  expected+=("/usr/bin/chemlab-$p"
             "/usr/share/man/man1/chemlab-$p.1.gz"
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

for p in "${ids[@]}"; do
  page="$root/tree/usr/share/man/man1/chemlab-$p.1.gz"
  debian_gzip "$page"
  # What man says of the page: any groff warning fails.
  warnings="$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)"
  [ -z "$warnings" ] || fail "man chemlab-$p: $warnings"
  for option in --help --version -platform -style; do
    zcat "$page" | sed 's/\\-/-/g' | grep -qe "$option\\b" || fail "chemlab-$p.1 does not list $option"
  done
done
debian_gzip "$root/tree/usr/share/doc/chemlab/changelog.Debian.gz"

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
# Owned by root, programs 0755, other files 0644, folders 0755.
modes="$(dpkg-deb --contents "$package" | awk '
  $2 != "root/root" { print "owner", $2, $NF }
  $1 ~ /^d/ && $1 != "drwxr-xr-x" { print $1, $NF }
  $1 ~ /^-/ && $NF ~ /^\.\/usr\/bin\// && $1 != "-rwxr-xr-x" { print $1, $NF }
  $1 ~ /^-/ && $NF !~ /^\.\/usr\/bin\// && $1 != "-rw-r--r--" { print $1, $NF }')"
[ -z "$modes" ] || fail "$package: owners or modes not Debian's:"$'\n'"$modes"
# Every file listed in md5sums, with its sum.
dpkg-deb --raw-extract "$package" "$root/deb"
(cd "$root/deb" && md5sum --quiet -c DEBIAN/md5sums) || fail "$package: md5sums do not match its files"
listed="$(awk '{print "/" $2}' "$root/deb/DEBIAN/md5sums" | sort)"
[ "$listed" = "$(printf '%s\n' "${expected[@]}" | sort)" ] || fail "$package: md5sums does not list its files"
# Debian's own checks: any error or warning fails (the overrides the package
# carries, each with its reason, in packaging/lintian-overrides).
status=0
report="$(lintian --fail-on error,warning --tag-display-limit 0 "$package" 2>&1)" || status=$?
# Run as root, lintian says that it should not be; that is no finding.
report="$(grep -v "running with root privileges is not recommended" <<<"$report" || true)"
[ "$status" -eq 0 ] || fail "lintian $package:"$'\n'"$report"
[ -z "$report" ] || echo "$report"
echo "package: $package"
echo "  Depends: $depends"
