#!/usr/bin/env bash
# Publishes an installation medium from a folder of installer folders:
#   OUTPUT_FOLDER/medium/       the medium's files, to copy onto a USB stick
#   OUTPUT_FOLDER/LABEL.iso     an ISO 9660 image with Rock Ridge and Joliet records, to burn
# Both hold the launcher's package, the installers, autorun.sh and (for Windows) autorun.inf at the
# root. The launcher's
# medium check runs first: publishing is refused when an install button would show its
# not-found box, unless --force is given. OUTPUT_FOLDER holds nothing but what this script
# writes; publishing again replaces it. Links in the installers folder are published as what
# they point to, which must lie inside it; named pipes, devices and sockets are refused, and so is
# a .deb, .rpm or .msi that is not the package its name says, and a setup .exe that is no Windows
# program.
# Usage: publish-medium.sh [--label LABEL] [--force] [--] INSTALLERS_FOLDER OUTPUT_FOLDER
set -euo pipefail

usage() { echo "usage: $0 [--label LABEL] [--force] [--] INSTALLERS_FOLDER OUTPUT_FOLDER" >&2; exit 2; }
fail() { echo "publish-medium: $*" >&2; exit 1; }

root="$(cd "$(dirname "$0")/.." && pwd)"
# What the launcher may need of the desktop: the C library, Xlib (the window system itself, which
# the framework loads in any case) and the font libraries. Before glibc 2.34 part of the C library
# came as libdl and libpthread; later systems keep them as stubs.
allowed_libraries="libc.so.6 libm.so.6 libdl.so.2 libpthread.so.0 libX11.so.6 libfreetype.so.6 libfontconfig.so.1"
# The oldest C library it must run with: Debian 11's (Ubuntu 20.04 has the same).
glibc_floor="2.31"
# What the Windows program may import: Windows' own DLLs, which every Windows since 7 has.
allowed_windows_dlls="advapi32.dll comdlg32.dll dwmapi.dll dxgi.dll gdi32.dll imm32.dll kernel32.dll msvcrt.dll ole32.dll
    oleaut32.dll shell32.dll shlwapi.dll user32.dll usp10.dll version.dll wininet.dll winmm.dll ws2_32.dll wsock32.dll"
# The package's programs, each with the machine it is for and the loader autorun.sh names for it.
programs=(
    "orlo-setup:Advanced Micro Devices X86-64:/lib64/ld-linux-x86-64.so.2"
    "orlo-setup-aarch64:AArch64:/lib/ld-linux-aarch64.so.1"
)

# A name as a message may show it: quoted, with control characters escaped.
shown() { printf '%q' "$1"; }

# Sets $resolved to the real path of $1, which must exist. Command substitution drops
# trailing line feeds, which a name may end with: a last character is kept behind them.
resolve() {
    resolved=$(realpath -e -- "$1" 2>/dev/null && printf x) || return 1
    resolved=${resolved%$'\n'x}
}

# Sets $resolved to the real path of a folder that may not exist yet, in a folder that does.
resolve_new() {
    local name=$1
    while [[ "$name" == ?*/ ]]; do name=${name%/}; done
    local parent=. base=$name
    [[ "$name" == */* ]] && parent=${name%/*} base=${name##*/}
    resolve "${parent:-/}" || return 1
    [ -e "$1" ] || [ -L "$1" ] || { resolved=${resolved%/}/$base; return 0; }
    resolve "$1"
}

# Refuses what cannot be published as it is: links that leave the installers folder, point
# to nothing or to a folder holding them, and named pipes, devices and sockets.
refuse_unpublishable_entries() {
    local entry
    while IFS= read -r -d '' entry; do
        if [ ! -L "$entry" ]; then
            fail "$(shown "$entry") is neither a file nor a folder (a named pipe, device or socket); remove it"
        fi
        resolve "$entry" || fail "the link $(shown "$entry") points to nothing or round in a loop"
        case "$resolved/" in
            "$installers"/*) ;;
            *) fail "the link $(shown "$entry") points outside the installers folder, to $(shown "$resolved")" ;;
        esac
        case "$entry/" in
            "$resolved"/*) fail "the link $(shown "$entry") points to a folder that holds it" ;;
        esac
    done < <(find "$installers" -mindepth 1 ! -type f ! -type d -print0)
}

# Refuses a package that is not what its name says, since the launcher chooses among them by
# name alone. Arguments: the package, its kind, the name's form, then the fields' names, the
# values its name gives and the values the package holds, as many of each.
refuse_misnamed() {
    local file=$1 kind=$2 form=$3
    shift 3
    local count=$(($# / 3)) differences=() i
    local fields=("${@:1:count}") said=("${@:count+1:count}") held=("${@:2*count+1:count}")
    for ((i = 0; i < count; i++)); do
        [ "${said[i]}" = "${held[i]}" ] || differences+=("its ${fields[i]} is $(shown "${held[i]}"), its name says $(shown "${said[i]}")")
    done
    [ ${#differences[@]} -eq 0 ] && return
    local IFS=';'
    fail "the $kind $(shown "${file#"$installers"/}") is not what its name ($form) says:${differences[*]/#/ }; nothing was published"
}

# Whether $1 is a Windows program: an MZ header whose e_lfanew points at a PE signature.
is_windows_program() {
    [ "$(head -c 2 -- "$1" 2>/dev/null)" = MZ ] || return 1
    local offset
    offset=$(od -An -tu4 -j 60 -N 4 -- "$1" 2>/dev/null | tr -d ' ') && [ -n "$offset" ] || return 1
    [ "$(od -An -c -j "$offset" -N 4 -- "$1" 2>/dev/null | tr -d ' ')" = 'PE\0\0' ]
}

# Every .deb must be NAME_VERSION_ARCH.deb (the version without its epoch), every .rpm
# NAME-VERSION-RELEASE.ARCH.rpm and every .msi NAME-VERSION-PLATFORM.msi of the package it holds
# (the .msi's ProductName, ProductVersion and the platform of its Template). A setup .exe states
# no name a script can read: it must at least be a Windows program.
refuse_misnamed_packages() {
    local file name held said
    while IFS= read -r -d '' file; do
        name=${file##*/}
        case "${name,,}" in
            *.deb)
                mapfile -t held < <(dpkg-deb --show --showformat='${Package}\n${Version}\n${Architecture}\n' -- "$file" 2>/dev/null) \
                    && [ ${#held[@]} -eq 3 ] || fail "$(shown "${file#"$installers"/}") cannot be read as a Debian package; nothing was published"
                held[1]=${held[1]#*:}
                IFS=_ read -r -a said <<<"${name%.deb}"
                [ ${#said[@]} -eq 3 ] || said=("${name%.deb}" "" "")
                refuse_misnamed "$file" "Debian package" NAME_VERSION_ARCH.deb Package Version Architecture "${said[@]}" "${held[@]}" ;;
            *.rpm)
                # Without --nomanifest rpm reads a text file as a list of packages to query instead.
                mapfile -t held < <(rpm -qp --nomanifest --queryformat '%{NAME}\n%{VERSION}\n%{RELEASE}\n%{ARCH}\n' -- "$file" 2>/dev/null) \
                    && [ ${#held[@]} -eq 4 ] || fail "$(shown "${file#"$installers"/}") cannot be read as an rpm package; nothing was published"
                local rest=${name%.rpm}
                said=("" "" "" "${rest##*.}")
                rest=${rest%.*}
                said[2]=${rest##*-}
                rest=${rest%-*}
                said[1]=${rest##*-}
                said[0]=${rest%-*}
                refuse_misnamed "$file" "rpm package" NAME-VERSION-RELEASE.ARCH.rpm Name Version Release Arch "${said[@]}" "${held[@]}" ;;
            *.msi)
                local properties template
                properties=$(msiinfo export "$file" Property 2>/dev/null | tr -d '\r') \
                    && template=$(msiinfo suminfo "$file" 2>/dev/null | sed -n 's/^Template: //p') \
                    && [ -n "$template" ] || fail "$(shown "${file#"$installers"/}") cannot be read as a Windows Installer package; nothing was published"
                held=("$(sed -n 's/^ProductName\t//p' <<<"$properties")" "$(sed -n 's/^ProductVersion\t//p' <<<"$properties")" "${template%%;*}")
                local rest=${name%.*}
                said=("${rest%-*-*}" "" "${rest##*-}")
                rest=${rest%-*}
                said[1]=${rest##*-}
                refuse_misnamed "$file" "Windows Installer package" NAME-VERSION-PLATFORM.msi ProductName ProductVersion Platform "${said[@]}" "${held[@]}" ;;
            *.exe)
                is_windows_program "$file" || fail "$(shown "${file#"$installers"/}") is not a Windows program; nothing was published" ;;
        esac
    done < <(find -L "$installers" -type f \( -name '*.deb' -o -name '*.rpm' -o -iname '*.msi' -o -iname '*.exe' \) -print0 | sort -z)
}

label="ORLO_SETUP"
force=false
folders=()
while [ $# -gt 0 ]; do
    case "$1" in
        --label) [ $# -ge 2 ] || usage; label="$2"; shift 2 ;;
        --force) force=true; shift ;;
        --) shift; folders+=("$@"); break ;;
        -*) usage ;;
        *) folders+=("$1"); shift ;;
    esac
done
[ ${#folders[@]} -eq 2 ] || usage

# A volume label is at most 32 characters; these also make a safe file name.
[[ "$label" =~ ^[A-Za-z0-9_-]{1,32}$ ]] || fail "the label must be 1 to 32 letters, digits, _ or -: $(shown "$label")"
# Each folder is resolved once, here; everything below uses only these real paths.
if ! resolve "${folders[0]}" || [ ! -d "$resolved" ]; then
    fail "not a folder: $(shown "${folders[0]}")"
fi
installers=$resolved
resolve_new "${folders[1]}" || fail "the output folder cannot be resolved (its parent folder must exist): $(shown "${folders[1]}")"
output=$resolved
case "$output/" in
    "$installers"/*) fail "the output folder must not lie inside the installers folder" ;;
esac
case "$installers/" in
    "$output"/*) fail "the installers folder must not lie inside the output folder, which publishing replaces" ;;
esac
refuse_unpublishable_entries
if [ -e "$output" ]; then
    [ -d "$output" ] || fail "not a folder: $(shown "$output")"
    for entry in "$output"/* "$output"/.[!.]*; do
        [ -e "$entry" ] || continue
        case "${entry##*/}" in
            medium | *.iso | .publishing.*) ;;
            *) fail "$(shown "$output") holds other files than a published medium ($(shown "${entry##*/}")); choose another folder" ;;
        esac
    done
fi

"$root/scripts/install-packages.sh" publish
refuse_misnamed_packages
# Built every time (incrementally), so the medium never holds a launcher older than its sources.
package="$("$root/scripts/build-release.sh")" || fail "the release build failed"
package_name=${package##*/}
launcher="$package/Contents/MacOS/orlo-setup"

echo "Checking the installers in $(shown "$installers")"
status=0
"$launcher" --check "$installers" || status=$?
case "$status" in
    0) ;;
    1) $force || fail "an install button would show its not-found box (above); nothing was published. Use --force to publish all the same." ;;
    *) fail "the medium check failed (exit status $status)" ;;
esac

# Each program must start on every desktop of its machine: only libraries those have, a C library
# no newer than the floor, and the loader autorun.sh names.
check_program() {
    local name=$1 machine=$2 loader=$3 program="$package/Contents/MacOS/$1"
    [ -f "$program" ] || fail "the package holds no $name"
    local found_machine needed glibc interpreter
    found_machine=$(readelf -h "$program" | sed -n 's/^ *Machine: *//p')
    [ "$found_machine" = "$machine" ] || fail "$name is built for $found_machine, not $machine"
    needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
    glibc=$(readelf -V -W "$program" | grep -o 'GLIBC_[0-9.]*' | sort -uV | tail -n 1)
    glibc="${glibc#GLIBC_}"
    interpreter=$(readelf -l "$program" | sed -n 's/.*Requesting program interpreter: \(.*\)\]/\1/p')
    echo "$name ($machine) needs: $(echo $needed)"
    echo "$name: its glibc floor: $glibc (at most $glibc_floor is allowed)"
    [ "$(printf '%s\n' "$glibc" "$glibc_floor" | sort -V | tail -n 1)" = "$glibc_floor" ] \
        || fail "$name needs glibc $glibc; systems with glibc $glibc_floor could not start it"
    for library in $needed; do
        case " $allowed_libraries ${loader##*/} " in
            *" $library "*) ;;
            *) fail "$name needs $library, which desktops need not have; link it statically" ;;
        esac
    done
    [ "$interpreter" = "$loader" ] || fail "the loader of $name is $interpreter, autorun.sh names $loader"
}

for entry in "${programs[@]}"; do
    IFS=: read -r name machine loader <<<"$entry"
    check_program "$name" "$machine" "$loader"
done

# The Windows program must start on any 64-bit Windows: built for x86-64, importing only
# Windows' own DLLs (the C++ and thread runtimes are linked in).
check_windows_program() {
    local name=orlo-setup.exe program="$package/Contents/MacOS/orlo-setup.exe" format dlls dll
    [ -f "$program" ] || fail "the package holds no $name"
    format=$(x86_64-w64-mingw32-objdump -f "$program" | sed -n 's/.*file format //p')
    [ "$format" = pei-x86-64 ] || fail "$name is no 64-bit Windows program ($format)"
    dlls=$(x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^\s*DLL Name: //p' | tr '[:upper:]' '[:lower:]')
    echo "$name (Windows x64) imports: $(echo $dlls)"
    for dll in $dlls; do
        case " $(echo $allowed_windows_dlls) " in
            *" $dll "*) ;;
            *) fail "$name imports $dll, which Windows does not have; link it statically" ;;
        esac
    done
}
check_windows_program

mkdir -p -- "$output"
rm -rf -- "$output"/.publishing.*  # left by a run that was killed
staging="$(mktemp -d -- "$output/.publishing.XXXXXX")"
trap 'rm -rf "$staging"' EXIT

medium="$staging/medium"
mkdir "$medium"
# Links are copied as what they point to (all inside the installers folder, checked above).
cp -R -L -- "$installers/." "$medium/"
rm -rf -- "${medium:?}/$package_name" "$medium/autorun.sh" "$medium/autorun.inf"
cp -R -- "$package" "$medium/"
cp -- "$root/package/autorun.sh" "$root/package/autorun.inf" "$medium/"
# Readable by everyone; only the launcher and autorun.sh are programs (Rock Ridge keeps this).
chmod -R u=rwX,go=rX -- "$medium"
chmod 0755 -- "$medium/$package_name/Contents/MacOS/"* "$medium/autorun.sh"

xorriso -as mkisofs -quiet -iso-level 3 -R -J -joliet-long -V "$label" -o "$staging/$label.iso" "$medium"

rm -rf -- "$output/medium" "$output"/*.iso
mv -- "$medium" "$output/medium"
mv -- "$staging/$label.iso" "$output/$label.iso"

echo "Published: $(shown "$output/medium") (for a USB stick) and $(shown "$output/$label.iso")"
