#!/usr/bin/env bash
# Installs what the programs need (only what is missing), builds velconv, and
# runs velconv. With no arguments it converts the example database to CSV on standard
# output; arguments go to velconv. ./test.sh adds what the tests need.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
bash "$root/scripts/setup.sh" --programs
if (($# == 0)); then
  exec "$root/build/bin/velconv" export "$root/examples/contacts.pdb" -
fi
exec "$root/build/bin/velconv" "$@"
