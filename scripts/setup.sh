#!/usr/bin/env bash
# Installs every Debian package the project needs. Idempotent; run as root
# on Debian 12 (or with sudo available).
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache git pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libfmt-dev libglm-dev libutfcpp-dev libhowardhinnant-date-dev
  libboost-dev nlohmann-json3-dev libicu-dev
  libssl-dev openssl libspng-dev libturbojpeg0-dev libpng-dev
  libtsl-ordered-map-dev libcurl4-openssl-dev libcpp-httplib-dev ca-certificates
  libmsgpack-cxx-dev clang-16 libclang-rt-16-dev llvm-16 python3
  libstb-dev tzdata
  libkainjow-mustache-dev nodejs jq
  lua5.4
  mold
  libsecp256k1-dev libcrypto++-dev python3-mnemonic python3-cryptography
  libzxing-dev libqrencode-dev zbar-tools
  librapidcheck-dev
  oathtool python3-fido2
  curl
)
# The protocol checks run npm packages from a lockfile; npm comes with some node builds.
command -v npm >/dev/null 2>&1 || packages+=(npm)

# The chain client's tests run a local chain and a reference signer from npm packages
# pinned by tests/peers/chain/package-lock.json, installed beside it (install scripts off:
# nothing is built or fetched beyond the locked packages). Runs after the Debian packages.
install_chain_peer() {
  local dir
  dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/tests/peers/chain"
  if ! cmp -s "$dir/package-lock.json" "$dir/node_modules/.package-lock.json.installed" 2>/dev/null; then
    (cd "$dir" && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error)
    cp "$dir/package-lock.json" "$dir/node_modules/.package-lock.json.installed"
  fi
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  install_chain_peer
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
install_chain_peer
