#!/usr/bin/env bash
# Builds the image libraries the framework's Windows build links (libpng and libjpeg-turbo) from
# Debian's own source packages with mingw-w64, as static archives, into a prefix kept in the
# cache folder. Debian packages only zlib for mingw-w64. Prints the prefix; a prefix made before
# for the same source versions is used as it is.
# Usage: build-windows-libs.sh
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
cache="${ORLO_CACHE_DIR:-/var/cache/orlo-setup}"
toolchain="$root/cmake/x86_64-w64-mingw32.cmake"
packages=(libpng1.6 libjpeg-turbo)

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
"${as_root[@]}" mkdir -p "$cache"
"${as_root[@]}" chown "$(id -u):$(id -g)" "$cache"

# The source lists of this machine's binary lists, in a private apt state: the machine's own
# lists stay as they are.
apt_dir="$cache/windows-libs-apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/sources.list.d"
rm -f "$apt_dir/sources.list.d/"*
for list in /etc/apt/sources.list.d/*.sources; do
    [ ! -e "$list" ] || sed 's/^Types:.*/Types: deb-src/' "$list" > "$apt_dir/sources.list.d/$(basename "$list")"
done
for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ ! -e "$list" ] || sed -n 's/^deb /deb-src /p' "$list" > "$apt_dir/sources.list.d/$(basename "$list")"
done
apt_options=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
             -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -qq)
mkdir -p "$apt_dir/cache/archives/partial"

versions=()
for package in "${packages[@]}"; do
    version=$( (apt-cache "${apt_options[@]}" showsrc "$package" 2>/dev/null || true) | sed -n 's/^Version: //p' | head -n 1)
    if [ -z "$version" ]; then
        apt-get "${apt_options[@]}" update >&2
        version=$(apt-cache "${apt_options[@]}" showsrc "$package" | sed -n 's/^Version: //p' | head -n 1)
    fi
    versions+=("$package=$version")
done
# The sources' versions and what builds them name the prefix: their contents, not their paths.
key=$( (printf '%s\n' "${versions[@]}"; cat "$toolchain" "$0") | sha256sum | cut -c1-12)
prefix="$cache/windows-libs-$key"
if [ -e "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
rm -rf "$prefix"
(cd "$work" && apt-get "${apt_options[@]}" source "${versions[@]}" >&2)

build() {
    local source=$1
    shift
    cmake -S "$source" -B "$source/build-mingw" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_POSITION_INDEPENDENT_CODE=OFF --log-level=WARNING "$@" >&2
    cmake --build "$source/build-mingw" --parallel "$(nproc)" >&2
    cmake --install "$source/build-mingw" >&2
}
# libjpeg-turbo: its SIMD parts need nasm for Windows objects, and JPEG is never decoded here.
jpeg=$(find "$work" -maxdepth 1 -type d -name 'libjpeg-turbo-*')
build "$jpeg" -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF
# The framework's Debian configuration reads the library's internals (it defines JPEG_INTERNALS).
cp "$jpeg/jpegint.h" "$prefix/include/"
# The framework reads the library inside a namespace of its own, where the Windows headers' own
# "boolean" (rpcndr.h, read before) does not reach: the library's header names it there too.
sed -i '/#ifndef __RPCNDR_H__/{N;N;s/#ifndef __RPCNDR_H__[^\n]*\n\(typedef unsigned char boolean;\)\n#endif/\1/}' \
    "$prefix/include/jconfig.h"
grep -q '^typedef unsigned char boolean;' "$prefix/include/jconfig.h"
png=$(find "$work" -maxdepth 1 -type d -name 'libpng1.6-*')
build "$png" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_TOOLS=OFF \
    -DZLIB_ROOT=/usr/x86_64-w64-mingw32
touch "$prefix/.complete"
echo "$prefix"
