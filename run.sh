#!/usr/bin/env bash
# Installs what is missing, builds, prepares the run folder run/ (keeping what is there) and starts
# the program in it. Needs a desktop session (or: xvfb-run ./run.sh).
set -euo pipefail
KESTROM_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$KESTROM_ROOT/scripts/setup.sh"
kestrom_install_packages
kestrom_build kestrom

RUN="$KESTROM_ROOT/run"
mkdir -p "$RUN" "$RUN/CSV" "$RUN/picture" "$RUN/pict_member" "$RUN/pict_button" "$RUN/pict_money"
mkdir -p "$HOME/kestrom5/backup"
cd "$RUN"
# Side files hold their value without a line break after it.
[ -e app_path.txt ] || printf '%s' "$RUN" > app_path.txt
[ -e app_provider.txt ] || printf '%s' "$RUN/data.s3db" > app_provider.txt
[ -e APP_CASH.txt ] || printf '0' > APP_CASH.txt
[ -e data.s3db ] || "$KESTROM_ROOT/build/kestrom" --create-db "$RUN/data.s3db"
exec "$KESTROM_ROOT/build/kestrom" "$@"
