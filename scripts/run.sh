#!/usr/bin/env bash
# Installs what is missing, builds the client and starts it. Extra name=value arguments are
# passed on as start-up parameters, e.g.
#     bash scripts/run.sh serverURL=127.0.0.1 serverPort=1223 locale=bg
# The login key is better given in the environment (VANTREL_KEY) than as key=...
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target trichess
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run.sh: no display found; starting on a virtual one (xvfb-run)" >&2
  exec xvfb-run -a ./build/default/src/trichess "assetsFolder=$PWD/assets/" "$@"
fi
exec ./build/default/src/trichess "assetsFolder=$PWD/assets/" "$@"
