#!/usr/bin/env bash
# Checks the format and the numeric cores' clang-tidy findings, builds the suite
# with AddressSanitizer and UndefinedBehaviorSanitizer, builds it as shipped and
# checks its installation and Debian package, then runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-deps.sh
scripts/check-format.sh
# clang-tidy reads the compile commands of a configuration without precompiled
# headers: clang cannot read GCC's.
cmake -S . -B build-tidy -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSUITE_PCH=OFF -DSUITE_TESTS=OFF -DSUITE_BENCH=OFF >/dev/null
scripts/check-tidy.sh build-tidy
cmake -S . -B build-tests -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUITE_SANITIZE=ON -DSUITE_TESTS=ON -DSUITE_BENCH=ON -DSUITE_TOOLS=ON -DSUITE_WERROR=ON
cmake --build build-tests
scripts/check-package.sh build-package
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build-tests --output-on-failure -j "$(nproc)"
