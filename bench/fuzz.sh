#!/usr/bin/env bash
# The long fuzz run: every target for SECONDS (default 600) seconds.
set -euo pipefail
exec bash "$(dirname "$0")/../scripts/fuzz.sh" --time "${1:-600}"
