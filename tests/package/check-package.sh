#!/usr/bin/env bash
# Builds the Debian package from a built tree, unpacks it into a scratch root and checks that
# every file lies where the desktop, udev and the program itself look for it, and that the
# package asks for the libraries and the font the program needs.
#   check-package.sh CPACK BUILD_DIR APP_ID SAMPLE.dat
set -euo pipefail
cpack=$1 build=$2 app_id=$3 sample=$4

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Packaged into the scratch folder, so that the build tree keeps no package files.
"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log"; echo "FAIL: cpack could not build the package" >&2; exit 1; }
debs=("$scratch"/out/xkm-cps_*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || { echo "FAIL: no single xkm-cps_*.deb" >&2; exit 1; }
deb=${debs[0]}
root=$scratch/root
dpkg-deb -x "$deb" "$root"

# The commands are on PATH as relative links, and each program's folder (where it resolves
# to) holds the language file and the user guides it reads beside itself.
for program in xkm-cps xkm-cli xkm-radio-sim; do
    link=$root/usr/bin/$program
    target=$(readlink "$link" || true)
    if [[ $target == /* ]] || [[ ! -x $link ]]; then
        fail "usr/bin/$program is not a relative link to an installed program ('$target')"
        continue
    fi
    folder=$(dirname "$(realpath "$link")")
    for file in English.Ini KQ_Chinese.html KQ_English.html guide.css; do
        [[ -f $folder/$file ]] || fail "$file is not beside $program in ${folder#"$root"}"
    done
done
# The packaged command runs on the system's libraries alone.
"$root/usr/bin/xkm-cli" info "$sample" >/dev/null || fail "the packaged xkm-cli does not run"

desktop=$root/usr/share/applications/$app_id.desktop
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
rule=$root/usr/lib/udev/rules.d/60-xkm-cps.rules
for file in "$desktop" "$metainfo" "$rule"; do
    [[ -f $file ]] || fail "${file#"$root"} is missing"
done
if [[ -f $desktop ]]; then
    desktop-file-validate "$desktop" || fail "the desktop entry does not validate"
    exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
    [[ -x $root/usr/bin/$exec_name ]] || fail "the desktop entry runs '$exec_name', not in usr/bin"
    icon=$(sed -n 's/^Icon=//p' "$desktop")
    [[ -f $root/usr/share/icons/hicolor/scalable/apps/$icon.svg ]] ||
        fail "the desktop entry's icon '$icon' is not in usr/share/icons/hicolor/scalable/apps"
fi
if [[ -f $metainfo ]]; then
    appstreamcli validate --no-net "$metainfo" >"$scratch/appstream.log" ||
        { cat "$scratch/appstream.log"; fail "the metainfo does not validate"; }
    grep -q "<id>$app_id</id>" "$metainfo" || fail "the metainfo's id is not $app_id"
    grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
        fail "the metainfo does not launch $app_id.desktop"
fi

# Depends: the Qt libraries found from the programs' links, and a CJK font for the Chinese texts.
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6core6 libqt6gui6 libqt6widgets6 libqt6serialport6 libqt6svg6 \
    libqt6printsupport6 fonts-noto-cjk; do
    [[ $depends =~ (^|[ ,|])$package([ ,]|$) ]] || fail "Depends lacks $package: $depends"
done
[[ $(dpkg-deb -f "$deb" Package) == xkm-cps ]] || fail "the package is not named xkm-cps"

if ((failures)); then
    echo "$failures check(s) of $(basename "$deb") failed" >&2
    exit 1
fi
echo "$(basename "$deb"): all files in place; Depends: $depends"
