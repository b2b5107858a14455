#!/usr/bin/env bash
# Builds the Debian package from a finished build, unpacks it into a temporary root as dpkg would
# install it, and checks its files, its dependencies and that the unpacked programs run.
# Usage: check_package.sh BUILD_DIR SOURCE_DIR VERSION WITH_GUI(ON|OFF) MANUAL_FROM_PROGRAM
set -euo pipefail
build=$1 source=$2 version=$3 gui=$4 manual_from_program=$5

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

if ! (cd "$build" && cpack -G DEB -B "$work/out" > "$work/cpack.log" 2>&1); then
  cat "$work/cpack.log" >&2
  fail "cpack could not build the package"
fi
deb=$(find "$work/out" -maxdepth 1 -name "faltrix_${version}_*.deb")
[ -f "$deb" ] || fail "no faltrix_${version}_*.deb in $(ls "$work/out")"
root=$work/root
dpkg-deb -x "$deb" "$root"

expected=(usr/bin/faltrix-cli
  usr/share/man/man1/faltrix-cli.1.gz
  usr/share/doc/faltrix/copyright
  usr/share/doc/faltrix/changelog.gz)
if [ "$gui" = ON ]; then
  expected+=(usr/bin/faltrix
    usr/share/applications/faltrix.desktop
    usr/share/mime/packages/faltrix.xml
    usr/share/icons/hicolor/48x48/apps/faltrix.png
    usr/share/icons/hicolor/scalable/apps/faltrix.svg
    usr/share/man/man1/faltrix.1.gz
    usr/share/faltrix/Faltrix_UserManual.pdf)
fi
if find "$source/resources" "$source/src" -name faltrix.thumbnailer | grep -q .; then
  expected+=(usr/share/thumbnailers/faltrix.thumbnailer)
fi
for file in "${expected[@]}"; do
  [ -s "$root/$file" ] || fail "the package lacks $file"
done

# The installed thumbnailer covers every type that our MIME file defines.
thumbnailer=$root/usr/share/thumbnailers/faltrix.thumbnailer
if [ -f "$thumbnailer" ]; then
  listed=$(sed -n 's/^MimeType=//p' "$thumbnailer" | tr ';' '\n')
  defined=$(grep -o '<mime-type type="[^"]*"' "$source/resources/faltrix-mime.xml" | cut -d'"' -f2)
  [ -n "$defined" ] || fail "faltrix-mime.xml defines no MIME type"
  missing=$(grep -vxF -f <(printf '%s\n' "$listed") <<< "$defined" || true)
  [ -z "$missing" ] || fail "the thumbnailer lacks the MIME types" $missing
fi

# Dependencies as dpkg-shlibdeps found them from the linked libraries.
depends=$(dpkg-deb -f "$deb" Depends)
names=$(tr ',|' '\n\n' <<< "$depends" | sed 's/^ *//; s/ .*//')
needed=(libc6 libstdc++6 zlib1g)
[ "$gui" = ON ] && needed+=(libqt6widgets6 libqt6openglwidgets6 libglu1-mesa)
for package in "${needed[@]}"; do
  grep -qxF "$package" <<< "$names" || fail "Depends lacks $package: $depends"
done

[ "$("$root/usr/bin/faltrix-cli" --version)" = "faltrix-cli $version" ] ||
  fail "faltrix-cli --version does not print faltrix-cli $version"
if [ "$gui" = ON ]; then
  # Without any display: --version must not start the window system.
  answer=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$root/usr/bin/faltrix" --version)
  [ "$answer" = "faltrix $version" ] || fail "faltrix --version printed: $answer"
  # --help too, and it opens no file called "--help".
  help=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$root/usr/bin/faltrix" --help) ||
    fail "faltrix --help failed"
  grep -q "^Aufruf: faltrix" <<< "$help" || fail "faltrix --help printed: $help"
  # F1 finds the installed manual relative to the program's folder.
  [ -s "$root/usr/bin/$manual_from_program/Faltrix_UserManual.pdf" ] ||
    fail "the manual is not at bin/$manual_from_program"
  [ "$(head -c 5 "$root/usr/share/faltrix/Faltrix_UserManual.pdf")" = "%PDF-" ] ||
    fail "the manual is no PDF"
  if command -v desktop-file-validate > /dev/null; then
    desktop-file-validate "$root/usr/share/applications/faltrix.desktop"
  fi
  if command -v update-mime-database > /dev/null; then
    mkdir -p "$work/mime/packages"
    cp "$root/usr/share/mime/packages/faltrix.xml" "$work/mime/packages/"
    update-mime-database "$work/mime"
    for glob in stl off obj ply iv wrl; do
      grep -q ":\*\.$glob$" "$work/mime/globs2" || fail "the MIME types lack *.$glob"
    done
  fi
fi
# The manual pages name their program and version; the changelog's first entry is this version.
for page in "$root"/usr/share/man/man1/*.1.gz; do
  zcat "$page" | grep -q "^\.TH .*\"Faltrix $version\"" || fail "$(basename "$page") lacks the version"
done
zcat "$root/usr/share/doc/faltrix/changelog.gz" | head -1 | grep -qF "faltrix ($version)" ||
  fail "the changelog does not begin with $version"
echo "package $(basename "$deb") holds ${#expected[@]} checked files; Depends: $depends"
