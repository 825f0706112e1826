#!/usr/bin/env bash
# Installs the Debian packages that a step needs, only those missing; sudo when not root.
# Usage: install-packages.sh build|publish|emulation|test
#        install-packages.sh --list libraries    prints the libraries the launcher is compiled
#                                                against (the Debian 11 build system takes them too)
set -euo pipefail

libraries=(
    libfreetype-dev libfontconfig1-dev libx11-dev libxext-dev libxinerama-dev libxrandr-dev
    libxcursor-dev libxcomposite-dev libxrender-dev libpng-dev libjpeg-dev
    libglib2.0-dev                 # GIO: opening packages with the desktop's default handler
    libatk-bridge2.0-dev           # the AT-SPI bridge that screen readers read (loaded when enabled)
)
if [ "${1:-}" = --list ] && [ "${2:-}" = libraries ]; then
    printf '%s\n' "${libraries[@]}"
    exit 0
fi

build_packages=(
    cmake g++ make pkg-config
    juce-modules-source            # JUCE 7 modules, CMake support and juceaide
    patch                          # applies cmake/juce-bounded-display-scale.patch to a copy of them
    "${libraries[@]}"
    fonts-urw-base35               # a sans metric-compatible with Helvetica
    fonts-ipafont-gothic           # a Japanese face for the Japanese table
    fonts-wqy-microhei             # Chinese (simplified and traditional) and Korean faces, 5 MB
    xvfb xauth xdotool imagemagick # a headless start saves a screenshot
    rpm                            # rpmbuild: the demo medium's .rpm packages (dpkg-deb builds the .deb)
    wixl msitools                  # the demo medium's .msi (wixl), and publishing's reading of one (msiinfo)
)
publish_packages=(
    "${build_packages[@]}"
    xorriso                        # writes the ISO 9660 image with Rock Ridge and Joliet
    debootstrap                    # the Debian 11 system the release is built in
    g++-mingw-w64-x86-64-posix     # the Windows program (posix threads: the framework uses std::mutex)
    libz-mingw-w64-dev             # zlib for it; libpng and libjpeg are built from Debian's sources
    dpkg-dev                       # apt-get source unpacks those with dpkg-source
)
# Programs for 64-bit ARM started here, in a Debian 11 system for that architecture.
emulation_packages=(qemu-user-static binfmt-support)
test_packages=(
    "${publish_packages[@]}"
    "${emulation_packages[@]}"
    libgtest-dev
    fonts-motoya-l-maruberi        # a rounded gothic whose Latin is fixed-width: proportion must win
    fonts-dejavu-core              # TrueType outlines with kerning, drawn against JUCE's own loader
    fonts-noto-cjk                 # the CJK face desktops pick, whose ascent and descent dwarf its glyphs
    python3-fonttools              # builds faces with hostile measurements for the font tests
    desktop-file-utils shared-mime-info  # the test's own default handler for packages
    dbus-daemon at-spi2-core libatspi2.0-dev  # a private accessibility bus and a screen reader's client
    orca dbus-x11                  # a real screen reader, whose spoken output the tests read
    x11-xserver-utils xsettingsd   # the desktop's scale, set as X resources or by a settings daemon
    openbox                        # a window manager, under which the framework takes the daemon's scale itself
    fuseiso                        # the published image mounted as desktops mount it, noexec too
    acl                            # a runtime folder with a default ACL, as SELinux and ACL desktops have
    wine wine64                    # the Windows program and Windows Installer (the demo .msi), on the test's own Xvfb
    locales                        # the sources of the Japanese locale that Wine takes its languages from
)

case "${1:-}" in
    build) wanted=("${build_packages[@]}") ;;
    publish) wanted=("${publish_packages[@]}") ;;
    emulation) wanted=("${emulation_packages[@]}") ;;
    test)  wanted=("${test_packages[@]}") ;;
    *)     echo "usage: $0 build|publish|emulation|test" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
