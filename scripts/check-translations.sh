#!/usr/bin/env bash
# Fails when the English translation is not complete for the sources as they are: lupdate runs
# over core/, discovery/, widgets/, scoring/, printserver/ and league/ into a temporary copy of each .ts
# file (the files under translations/ are left as they are), then the English copy must have no unfinished entry (a new
# or changed source text, or one never translated) and no vanished or obsolete one (a source text
# that is gone: drop it with --update). German and Dutch are counted, not required.
#   scripts/check-translations.sh           check (what CI runs)
#   scripts/check-translations.sh --update  run lupdate on translations/*.ts in place
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate=${LUPDATE:-$(command -v lupdate6 || echo /usr/lib/qt6/bin/lupdate)}
options=(-source-language fr -locations none -extensions cpp,h core discovery widgets scoring printserver league)
if [ "${1:-}" = "--update" ]; then
    for ts in translations/scorvane_*.ts; do
        "$lupdate" -silent -no-obsolete "${options[@]}" -ts "$ts"
    done
    exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for ts in translations/scorvane_*.ts; do
    copy=$work/$(basename "$ts")
    cp "$ts" "$copy"
    "$lupdate" -silent "${options[@]}" -ts "$copy"
    unfinished=$(grep -c 'type="unfinished"' "$copy" || true)
    gone=$(grep -c 'type="vanished"\|type="obsolete"' "$copy" || true)
    echo "translations: $(basename "$ts"): $unfinished unfinished, $gone vanished"
    if [ "$(basename "$ts")" = scorvane_en.ts ] && ((unfinished + gone > 0)); then
        echo "The English translation is not complete. Run scripts/check-translations.sh --update," >&2
        echo "then translate the entries marked unfinished in translations/scorvane_en.ts:" >&2
        grep -B2 'type="unfinished"\|type="vanished"\|type="obsolete"' "$copy" \
            | grep '<source>' | sed 's/^ */  /' >&2 || true
        status=1
    fi
done
exit $status
