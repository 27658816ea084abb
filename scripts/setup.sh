#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the window need.
# Idempotent and non-interactive: packages already present are skipped, and
# the package index is refreshed at most once per run.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config git lld
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libbullet-dev libsqlite3-dev libglm-dev nlohmann-json3-dev
  libglfw3-dev libgles-dev libegl-dev libstb-dev libopenal-dev
  fonts-dejavu-core xvfb xauth
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
