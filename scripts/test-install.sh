#!/usr/bin/env bash
# Installs the built programs into a scratch prefix, checks what a desktop expects of them, builds the
# .deb, checks it with lintian and the same way after unpacking it. Usage:
#   scripts/test-install.sh BUILD_DIR
# The package is made with a stand-in maintainer unless DEBFULLNAME and DEBEMAIL are set.
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

check_prefix() {
    local prefix=$1 share=$1/share
    for f in bin/Scorvane bin/ScorvanePrn \
             share/applications/org.scorvane.Scorvane.desktop \
             share/applications/org.scorvane.ScorvanePrn.desktop \
             share/metainfo/org.scorvane.Scorvane.metainfo.xml \
             share/icons/hicolor/scalable/apps/scorvane.svg \
             share/icons/hicolor/48x48/apps/scorvane-prn.png \
             share/doc/scorvane/copyright share/doc/scorvane/README.md share/doc/scorvane/manual.md \
             share/man/man1/Scorvane.1.gz share/man/man1/ScorvanePrn.1.gz \
             share/mime/packages/org.scorvane.ScorvanePrn.xml; do
        [ -e "$prefix/$f" ] || fail "$f is not installed in $prefix"
    done
    # Sheet files get a type of their own: the print server never claims every plain-text file.
    grep -q '^MimeType=application/x-scorvane-sheet;$' \
        "$share"/applications/org.scorvane.ScorvanePrn.desktop || fail "the print server's MIME type"
    if grep -h '^MimeType=' "$share"/applications/*.desktop | grep -q 'text/'; then
        fail "a launcher claims a text/ type"
    fi
    local mime=$scratch/mime-$RANDOM
    mkdir -p "$mime/packages"
    cp "$share"/mime/packages/*.xml "$mime/packages/"
    update-mime-database "$mime" >/dev/null 2>&1 || fail "update-mime-database"
    grep -q '^application/x-scorvane-sheet:feuillematch.txt$' "$mime/globs" \
        || fail "FeuilleMatch.txt is not recognised as a sheet file"
    grep -q ':\*\.txt$' "$mime/globs" && fail "the sheet type claims every .txt file"
    for page in Scorvane ScorvanePrn; do
        man -l "$share/man/man1/$page.1.gz" >/dev/null 2>&1 || fail "man page $page"
    done
    desktop-file-validate "$share"/applications/*.desktop || fail "desktop files"
    appstreamcli validate --no-net --pedantic "$share"/metainfo/*.xml >/dev/null || fail "metainfo"

    # The command line answers without a display.
    local out
    out=$(env -u DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/Scorvane" --version) || fail "Scorvane --version"
    [[ $out =~ ^Scorvane\ [0-9]+\.[0-9]+ ]] || fail "Scorvane --version printed '$out'"
    out=$(env -u DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/ScorvanePrn" --version) || fail "ScorvanePrn --version"
    [[ $out =~ ^ScorvanePrn\ [0-9]+\.[0-9]+ ]] || fail "ScorvanePrn --version printed '$out'"
    "$prefix/bin/ScorvanePrn" --help | grep -q -- '--pdf' || fail "ScorvanePrn --help names --pdf"
    local rc=0
    QT_QPA_PLATFORM=offscreen "$prefix/bin/ScorvanePrn" --no-such-option >/dev/null 2>"$scratch/err" || rc=$?
    [ "$rc" -eq 2 ] || fail "an unknown option exits with 2, not $rc"
    grep -q -- 'no-such-option' "$scratch/err" && grep -q -- '--pdf' "$scratch/err" \
        || fail "an unknown option prints the error and the usage on stderr"
    rc=0
    QT_QPA_PLATFORM=offscreen "$prefix/bin/Scorvane" --bogus >/dev/null 2>&1 || rc=$?
    [ "$rc" -eq 2 ] || fail "Scorvane: an unknown option exits with 2, not $rc"
}

cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
check_prefix "$scratch/prefix"
echo "install: ok"

# Whoever builds the package is its maintainer; the check needs one.
export DEBFULLNAME=${DEBFULLNAME:-Scorvane install test} DEBEMAIL=${DEBEMAIL:-install-test@scorvane.invalid}
(cd "$build" && cpack -G DEB -B "$scratch/deb" >/dev/null)
deb=$(ls "$scratch"/deb/*.deb)
command -v lintian >/dev/null || fail "lintian is missing (./test.sh installs it)"
# The tags left are explained in HACKING.md ("The package"); anything else fails the check.
lintian --pedantic --tag-display-limit 0 \
    --suppress-tags-from-file "$(dirname "$0")/../packaging/linux/lintian-accepted" "$deb" \
    >"$scratch/lintian" 2>&1 || true
if grep -q '^[EWIP]:' "$scratch/lintian"; then
    cat "$scratch/lintian" >&2
    fail "lintian --pedantic reports the above"
fi
[ "$(dpkg-deb -f "$deb" Section)" != games ] || fail "the package is filed under games"
dpkg-deb -f "$deb" Description | sed -n '2p' | grep -q . || fail "the package has no extended description"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6printsupport6 libqt6network6 qt6-qpa-plugins; do
    [[ $depends == *"$lib"* ]] || fail "the package does not depend on $lib: $depends"
done
dpkg-deb -x "$deb" "$scratch/unpacked"
check_prefix "$scratch/unpacked/usr"
echo "package: ok ($(basename "$deb"))"
