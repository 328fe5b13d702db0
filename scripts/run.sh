#!/bin/bash
# Sets everything up, builds the calculator and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DQUORVANE_TESTS=OFF
cmake --build build/release -j"$(nproc)"
exec build/release/quorvane "$@"
