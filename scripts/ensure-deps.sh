#!/usr/bin/env bash
# Installs the Debian packages that building and testing the suite need,
# when any is missing. As root it installs them; otherwise it says how.
set -euo pipefail

packages=(
  build-essential cmake ninja-build git pkg-config clang-format clang-tidy
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-translations-l10n libgl-dev
  libqt6sql6-psql postgresql
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core poppler-utils locales
  desktop-file-utils appstream dpkg-dev file lintian man-db
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO=sudo
  else
    echo "Missing packages. Run as root: apt-get update && apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
else
  SUDO=
fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
