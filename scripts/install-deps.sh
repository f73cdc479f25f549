#!/usr/bin/env bash
# Installs every Debian 12 package that the build, the tests and the
# benchmarks need. Safe to run again: when everything is present it only
# checks and returns.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build ccache pkg-config git
  # Qt 5.15
  qtbase5-dev qtbase5-private-dev qtbase5-dev-tools libqt5sql5
  libqt5websockets5-dev qtmultimedia5-dev libqt5svg5-dev qtpdf5-dev
  # the fonts the widget tests measure with
  fonts-dejavu-core
  # encrypted databases
  libsqlcipher-dev sqlcipher
  # protocol library, crypto and media helpers
  libssl-dev openssl libxml2-dev libboost-dev zlib1g-dev
  libtiff-dev libtiff-tools libcsv-dev libyuv-dev
  # desktop layer: MIME database, default handlers, Secret Service
  shared-mime-info xdg-utils libsecret-1-dev gnome-keyring dbus dbus-x11 dbus-bin
  # desktop layer: screen lock and input idle time
  libxcb-screensaver0-dev
  # synthetic key presses on the X server
  libxtst-dev libx11-dev
  # tests and benchmarks; the end-to-end window tests run on a virtual X
  # server (xvfb-run needs xauth; xwininfo finds the client's windows)
  libbenchmark-dev python3 procps locales xvfb xauth x11-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "install-deps: run as root to install: ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
echo "install-deps: installing ${missing[*]}"
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
