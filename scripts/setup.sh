#!/usr/bin/env bash
# Installs the build and test dependencies that are missing (Debian 12, as root or through sudo).
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  libexiv2-dev libxml2-dev libjpeg-dev libtiff-dev libglib2.0-dev
  libgtest-dev libgmock-dev
  libwxgtk3.2-dev libgtk-3-dev xvfb xauth openbox
  libreoffice-calc-nogui lldb desktop-file-utils xdotool
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
