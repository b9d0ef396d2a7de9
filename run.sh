#!/usr/bin/env bash
# Installs what is missing, builds, and runs velconv. With no arguments it converts
# the example database to CSV on standard output; arguments go to velconv.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
bash "$root/scripts/setup.sh"
if (($# == 0)); then
  exec "$root/build/bin/velconv" export "$root/examples/contacts.pdb" -
fi
exec "$root/build/bin/velconv" "$@"
