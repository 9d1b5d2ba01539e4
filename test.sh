#!/usr/bin/env bash
# Installs what is missing, builds into build/ and runs every test headless; then builds the GUI-free tests under
# the address and undefined-behaviour sanitizers (build-asan/) and those of core, the report engine, the PDF writer
# and the listing PDF, whose reads and writes run on threads of their own, under the thread sanitizer (build-tsan/),
# and runs them.
set -euo pipefail
KESTROM_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$KESTROM_ROOT/scripts/setup.sh"
kestrom_install_packages
kestrom_build
cd "$KESTROM_ROOT/build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc 2>/dev/null || echo 2)"
kestrom_sanitized_tests build-asan address,undefined guifree
kestrom_sanitized_tests build-tsan thread threaded
