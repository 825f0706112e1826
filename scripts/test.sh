#!/usr/bin/env bash
# Installs what the tests need, builds everything and runs every test through ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-packages.sh test
scripts/build.sh
cd build
ctest --output-on-failure --timeout 300
