#!/usr/bin/env bash
# Installs what is missing, then runs the workflow presets: configure, build and test the
# optimised build first, then the AddressSanitizer + UndefinedBehaviorSanitizer build, both with
# warnings as errors.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# The build steps take their parallelism from here; the test steps from the test presets.
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
for preset in default asan; do
  echo "== $preset: configure, build and test"
  cmake --workflow --preset "$preset"
done
