#!/bin/bash
# Installs the Debian packages that building, running and testing need,
# only those that are missing.
set -euo pipefail

packages=(
    g++ cmake pkg-config make
    qt6-base-dev libtommath-dev
    fonts-wqy-microhei
)
if [ "${1:-}" = "--tests" ]; then
    packages+=(xvfb xdotool xclip x11-utils libx11-dev libbenchmark-dev clang-14 libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
