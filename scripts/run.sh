#!/bin/bash
# Sets everything up, builds the calculator and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

# Without a display Qt can only abort, so say what to do before building.
platform="${QT_QPA_PLATFORM:-}"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] \
    && { [ -z "$platform" ] || [ "$platform" = xcb ] || [[ "$platform" == wayland* ]]; }; then
    echo "Quorvane needs a graphical session and none is open (DISPLAY is not set); to start it anyway in a virtual one: apt-get install -y xvfb && xvfb-run bash scripts/run.sh" >&2
    exit 1
fi

bash scripts/setup.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DQUORVANE_TESTS=OFF
cmake --build build/release -j"$(nproc)"
exec build/release/quorvane "$@"
