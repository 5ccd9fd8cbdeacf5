#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only when some are missing.
set -euo pipefail

packages=(
  nlohmann-json3-dev libplist-dev libplist++-dev libminizip-dev zlib1g-dev
  libcurl4-openssl-dev libcpp-httplib-dev libssl-dev duktape-dev
  libcairo2-dev libpango1.0-dev fonts-wqy-microhei libpng-dev
  libgtest-dev libgmock-dev libbenchmark-dev libfmt-dev
  clang-14 libclang-rt-14-dev clang-format-14 lld cmake ninja-build ccache pkg-config g++ make
  python3 git
)

# One query for all: make check runs this first and should take well under a second.
installed=$(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null | awk '/ install ok installed$/ {print $1}' || true)
missing=()
for p in "${packages[@]}"; do
  if ! grep -qxF "$p" <<<"$installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
