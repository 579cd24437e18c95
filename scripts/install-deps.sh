#!/bin/sh
# Installs every build and test dependency from Debian's packages, and any further packages named
# as arguments (scripts/fuzz.sh asks for clang this way). Idempotent: when everything is already
# there it only asks dpkg and returns.
set -eu

PACKAGES="cmake ninja-build g++ libgtest-dev libgmock-dev libbenchmark-dev libtinyxml2-dev
nlohmann-json3-dev zlib1g-dev diffutils time qt6-base-dev $*"

missing=""
for package in $PACKAGES; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    case "$status" in
        *"ok installed"*) ;;
        *) missing="$missing $package" ;;
    esac
done
[ -z "$missing" ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing:$missing"
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -q
# shellcheck disable=SC2086
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
