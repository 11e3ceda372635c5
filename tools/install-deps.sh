#!/bin/sh
# Installs the Debian packages that building and testing vell need, and only
# those that are missing. Needs root or sudo when something is missing.
# `install-deps.sh fuzz` adds clang and its fuzzer runtime, which only
# `make fuzz` needs; `install-deps.sh ci` adds clang-format, for CI's check
# of the format.
set -eu

packages="g++ make cmake ninja-build pkg-config ca-certificates
libcurl4-openssl-dev libssl-dev nlohmann-json3-dev libyaml-dev libcli11-dev
libre2-dev libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev"
case "${1:-}" in
  fuzz) packages="$packages clang libclang-rt-14-dev" ;;
  ci) packages="$packages clang-format" ;;
esac

missing=""
for package in $packages; do
  if ! dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q '^install ok installed$'; then
    missing="$missing $package"
  fi
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then
  run=""
elif command -v sudo >/dev/null 2>&1; then
  run="sudo"
else
  echo "install-deps: root or sudo is needed to install:$missing" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
$run apt-get update -q </dev/null
# shellcheck disable=SC2086
$run apt-get install -y -q --no-install-recommends $missing </dev/null
