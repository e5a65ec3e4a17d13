#!/usr/bin/env bash
# Installs the Debian packages that building (and, with "test", testing) Dayloom needs.
# Packages already installed are skipped, so a warm machine spends seconds here.
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config qt6-base-dev libpugixml-dev libcurl4-openssl-dev libgl-dev libx11-dev
    libxi-dev fonts-dejavu-core fonts-wqy-microhei)
if [ "${1:-}" = "test" ]; then
    # Benchmarks and fuzzing; libical checks our iCalendar output; a loopback HTTP server for the
    # plugins; a private X display, window manager and session bus for the desktop tests.
    packages+=(libbenchmark-dev clang libclang-rt-14-dev libical-dev libcpp-httplib-dev
        xvfb xauth openbox x11-utils x11-apps xdotool imagemagick dbus dbus-x11
        dconf-cli dconf-gsettings-backend dconf-service gsettings-desktop-schemas libglib2.0-bin
        xfconf libxfconf-0-3)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
