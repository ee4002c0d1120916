#!/usr/bin/env bash
# Installs what is missing, builds, and then starts the program ("run") or runs every test ("test").
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-run}
packages=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-svg-dev kdegames-card-data-kf5
          libjpeg62-turbo-dev libsdl2-dev binutils-mingw-w64-i686 libgtest-dev libbenchmark-dev xvfb x11-utils
          clang libclang-rt-14-dev)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

jobs=$(nproc)
case "$mode" in
  run)
    cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DMIRTELLO_TESTS=OFF -DMIRTELLO_BENCH=OFF
    cmake --build build/release -j "$jobs"
    exec build/release/bin/mirtello
    ;;
  test)
    cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMIRTELLO_SANITIZE=ON -DMIRTELLO_WERROR=ON
    cmake --build build/test -j "$jobs"
    export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
    ctest --test-dir build/test -j "$jobs" --output-on-failure
    # The fuzz targets (fuzz/README.md), each run for a few seconds over its seeds.
    cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
      -DCMAKE_CXX_COMPILER=clang++ -DMIRTELLO_FUZZ=ON -DMIRTELLO_TESTS=OFF -DMIRTELLO_BENCH=OFF
    cmake --build build/fuzz --target fuzz_targets -j "$jobs"
    ctest --test-dir build/fuzz -j "$jobs" --output-on-failure
    ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
