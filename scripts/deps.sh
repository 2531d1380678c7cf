#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail
PKGS=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev zlib1g-dev
      libsdl2-dev console-data libgtest-dev libgmock-dev libbenchmark-dev
      shared-mime-info desktop-file-utils appstream)
if [ "${KOV_WANT_CLANG:-0}" = 1 ]; then PKGS+=(clang libclang-rt-14-dev); fi
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  if [ "$(id -u)" -eq 0 ]; then
    apt-get update -qq
    apt-get install -y -qq "${missing[@]}"
  else
    sudo apt-get update -qq
    sudo -E apt-get install -y -qq "${missing[@]}"
  fi
fi
