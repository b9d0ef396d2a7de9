#!/usr/bin/env bash
# Installs what the programs need (only what is missing), builds velconv, and
# runs velconv. With no arguments it converts the example database to CSV on standard
# output; arguments go to velconv. ./test.sh adds what the tests need.
# ./run.sh --web [PORT] builds the web page and serves it on 127.0.0.1 (Ctrl+C stops it).
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
if [ "${1:-}" = "--web" ]; then
  bash "$root/scripts/setup.sh" --programs --web
  site=$(bash "$root/scripts/web.sh")
  port=${2:-8030}
  echo "The page: http://127.0.0.1:$port/ (serving $site; Ctrl+C stops)" >&2
  exec /usr/bin/python3 -u -m http.server "$port" --bind 127.0.0.1 --directory "$site"
fi
bash "$root/scripts/setup.sh" --programs
if (($# == 0)); then
  exec "$root/build/bin/velconv" export "$root/examples/contacts.pdb" -
fi
exec "$root/build/bin/velconv" "$@"
