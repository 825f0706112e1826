#!/usr/bin/env bash
# Configures and builds the given targets (all when none) in ./build.
# Usage: build.sh [--without-tests] [TARGET...]
# --without-tests leaves out the tests and benchmarks, whose tools only the test set-up installs.
set -euo pipefail
cd "$(dirname "$0")/.."
testing=ON
if [ "${1:-}" = --without-tests ]; then
    testing=OFF
    shift
fi
# NOTICE leaves out only the routine status lines (every package is required): warnings and
# errors are shown.
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=$testing --log-level=NOTICE
cmake --build build --parallel "$(nproc)" ${1:+--target "$@"}
