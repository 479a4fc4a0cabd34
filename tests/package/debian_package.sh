#!/usr/bin/env bash
# Makes the Debian package from the build as a packager would (cpack -G DEB),
# lists it, unpacks it into a private tree and checks what lands where: the
# stripped program and its link among XScreenSaver's display modes, the
# settings entry, the script, the licence, and a manual page that renders
# without warnings and names every option the program knows.
set -u
BUILD=$1
SOURCE=$2
SAVER=$3
WORK=$(mktemp -d /tmp/kxorb-package.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
FAILED=0
fail() { echo "FAIL: $*"; FAILED=1; }
pass() { echo "ok: $*"; }

version=$("$SAVER" --version | awk '{print $2}')
if ! cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$WORK/out" >"$WORK/cpack.log" 2>&1; then
  cat "$WORK/cpack.log"
  echo "FAIL: cpack -G DEB"
  exit 1
fi
deb=$WORK/out/kxorb-saver_${version}_amd64.deb
[ -f "$deb" ] && pass "made $(basename "$deb")" || { fail "no $deb: $(ls "$WORK/out")"; exit 1; }

# The files, and nothing else, under /usr.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort >"$WORK/files"
sort >"$WORK/expected" <<'EOF'
./usr/bin/kxorb-saver
./usr/libexec/xscreensaver/kxorb-saver
./usr/share/doc/kxorb-saver/LICENSE
./usr/share/kxorb-saver/add-to-xscreensaver.sh
./usr/share/man/man6/kxorb-saver.6
./usr/share/xscreensaver/config/kxorb-saver.xml
EOF
diff "$WORK/expected" "$WORK/files" >"$WORK/diff" && pass "dpkg-deb -c lists the six files" \
  || fail "package files differ: $(cat "$WORK/diff")"

# The control fields: name, version, architecture, a description, and the
# shared libraries the program links found by dpkg-shlibdeps, and SDL2, which
# it loads when the first sound plays.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = kxorb-saver ] && [ "$(field Version)" = "$version" ] && [ "$(field Architecture)" = amd64 ] \
  && pass "kxorb-saver $version amd64" || fail "control: $(field Package) $(field Version) $(field Architecture)"
depends=$(field Depends)
missing=
for lib in libc6 libfltk1.3 libfltk-gl1.3 libsdl2-2.0-0 libjpeg62-turbo libpng16-16 libglu1-mesa libx11-6; do
  echo "$depends" | tr ',|' '\n\n' | sed 's/^ *//; s/ .*//' | grep -qx "$lib" || missing="$missing $lib"
done
[ -z "$missing" ] && pass "depends on its shared libraries: $depends" || fail "Depends lacks$missing: $depends"
[ "$(field Description | wc -l)" -ge 3 ] && field Description | head -n1 | grep -q . \
  && pass "a summary and a description" || fail "description: $(field Description)"

# Unpacked: the program runs, stripped, and the link leads to it.
dpkg-deb -x "$deb" "$WORK/root" || fail "dpkg-deb -x"
program=$WORK/root/usr/bin/kxorb-saver
if readelf -S "$program" | grep -q -e '\.symtab' -e '\.debug_'; then
  fail "the program is not stripped"
else
  pass "the program is stripped"
fi
link=$WORK/root/usr/libexec/xscreensaver/kxorb-saver
[ "$(readlink "$link")" = ../../bin/kxorb-saver ] && [ "$("$link" --version)" = "kxorb-saver $version" ] \
  && pass "libexec/xscreensaver/kxorb-saver runs the program" || fail "link: $(readlink "$link")"
cmp -s "$WORK/root/usr/share/doc/kxorb-saver/LICENSE" "$SOURCE/LICENSE" && pass "the licence" || fail "LICENSE differs"
script=$WORK/root/usr/share/kxorb-saver/add-to-xscreensaver.sh
[ -x "$script" ] && cmp -s "$script" "$SOURCE/scripts/add-to-xscreensaver.sh" \
  && pass "the XScreenSaver script, executable" || fail "add-to-xscreensaver.sh"

# Every option the settings entry can put on the command line is one the
# program accepts (status 2 and one line would say which is not).
xml=$WORK/root/usr/share/xscreensaver/config/kxorb-saver.xml
# A % takes the element's default, else a value of the kind the option takes.
mapfile -t args < <(tr '\n' ' ' <"$xml" | sed 's/</\n</g' | awk '
  match($0, /arg(-set|-unset)?="[^"]*"/) {
    a = substr($0, RSTART, RLENGTH); sub(/^[a-z-]*="/, "", a); sub(/"$/, "", a)
    v = "/tmp"
    if (match($0, /default="[^"]*"/)) v = substr($0, RSTART + 9, RLENGTH - 10)
    else if (a ~ /^--release /) v = "2030-05-19"
    gsub(/%/, v, a); print a }')
[ ${#args[@]} -ge 4 ] || fail "only ${#args[@]} arguments in the XML: ${args[*]}"
# shellcheck disable=SC2068
"$program" ${args[@]} --help >/dev/null 2>"$WORK/err" && pass "the program takes the entry's arguments: ${args[*]}" \
  || fail "entry arguments refused: $(cat "$WORK/err")"
grep -q '<command arg="--root"/>' "$xml" && pass "the entry runs it with --root" || fail "no --root command in the XML"

# The manual page: man renders it without a warning, with the version, and
# it describes every option of the usage text and every settings key.
page=$WORK/root/usr/share/man/man6/kxorb-saver.6
MANWIDTH=100 man --warnings -E UTF-8 -l "$page" >"$WORK/man.txt" 2>"$WORK/man.err"; rc=$?
[ $rc -eq 0 ] && [ ! -s "$WORK/man.err" ] && pass "man -l renders the page without warnings" \
  || fail "man: status $rc, $(cat "$WORK/man.err")"
head -n1 "$WORK/man.txt" | grep -q 'KXORB-SAVER(6)' && grep -q "kxorb-saver $version" "$WORK/man.txt" \
  && pass "section 6, version $version" || fail "header: $(head -n1 "$WORK/man.txt") / $(tail -n1 "$WORK/man.txt")"
for section in NAME SYNOPSIS DESCRIPTION SWITCHES OPTIONS SETTINGS FILES ENVIRONMENT "EXIT STATUS" EXAMPLES; do
  grep -q "^$section" "$WORK/man.txt" || fail "no $section section"
done
undocumented=
for option in $("$program" --help | grep -o -e '--[a-z][a-z-]*' -e ' -h' | sort -u); do
  grep -q -e "$option" "$WORK/man.txt" || undocumented="$undocumented $option"
done
for key in Body Head Other Month Day Year Delay CountDown Sound "Picture Directory" UsePics XSCREENSAVER_WINDOW; do
  grep -q "$key" "$WORK/man.txt" || undocumented="$undocumented $key"
done
[ -z "$undocumented" ] && pass "every option and settings key is described" || fail "not in the page:$undocumented"
grep -q 'xsecurelock' "$WORK/man.txt" && grep -q 'GL: kxorb-saver --root' "$WORK/man.txt" \
  && pass "examples for XScreenSaver and xsecurelock" || fail "examples"

[ $FAILED -eq 0 ] && echo "all checks passed" || exit 1
