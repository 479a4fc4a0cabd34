#!/usr/bin/env bash
# Makes the Debian package from the build as a packager would (cpack -G DEB),
# lists it, unpacks it into a private tree and checks what lands where: the
# stripped, hardened program and its link among XScreenSaver's display modes,
# the settings entry, the desktop entry the MATE and Xfce savers read, the
# script, the copyright and changelog files, and a manual page that renders
# without warnings and names every option the program knows. Then lintian and
# desktop-file-validate judge it, when installed: any error or warning fails.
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
# make_package DIR [NAME=VALUE...]: the package made with that environment.
make_package() {
  local out=$1; shift
  if ! env -u DEBFULLNAME -u DEBEMAIL -u EMAIL -u NAME "$@" cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$out" \
      >"$out.log" 2>&1; then
    cat "$out.log"
    echo "FAIL: cpack -G DEB"
    exit 1
  fi
  [ -f "$out/kxorb-saver_${version}_amd64.deb" ] || { echo "FAIL: no package in $out: $(ls "$out")"; exit 1; }
}
# As made by someone who set nothing: git's user signs it, as for a commit.
GIT_USER=(GIT_CONFIG_COUNT=2 GIT_CONFIG_KEY_0=user.name "GIT_CONFIG_VALUE_0=Gil Committer"
          GIT_CONFIG_KEY_1=user.email GIT_CONFIG_VALUE_1=gil@committer.test)
make_package "$WORK/out" "${GIT_USER[@]}"
deb=$WORK/out/kxorb-saver_${version}_amd64.deb
pass "made $(basename "$deb")"

# The files, and nothing else, under /usr.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort >"$WORK/files"
sort >"$WORK/expected" <<'EOF'
./usr/bin/kxorb-saver
./usr/lib/systemd/user/kxorb-saver-idle.service
./usr/libexec/xscreensaver/kxorb-saver
./usr/share/applications/screensavers/kxorb-saver.desktop
./usr/share/doc/kxorb-saver/changelog.gz
./usr/share/doc/kxorb-saver/copyright
./usr/share/kxorb-saver/add-to-xscreensaver.sh
./usr/share/kxorb-saver/kxorb-saver-idle.desktop
./usr/share/man/man6/kxorb-saver.6.gz
./usr/share/xscreensaver/config/kxorb-saver.xml
EOF
diff "$WORK/expected" "$WORK/files" >"$WORK/diff" && pass "dpkg-deb -c lists the $(wc -l <"$WORK/expected") files" \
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
field Description | grep -q Wayland && pass "the description says Wayland" || fail "no Wayland in: $(field Description)"
suggests=$(field Suggests)
for host in xscreensaver xsecurelock mate-screensaver cinnamon-screensaver swayidle; do
  echo "$suggests" | tr ',' '\n' | sed 's/^ *//' | grep -qx "$host" || fail "Suggests lacks $host: $suggests"
done
[ "$(field Maintainer)" = "Gil Committer <gil@committer.test>" ] && pass "Maintainer from git: $(field Maintainer)" \
  || fail "Maintainer with git's user alone: $(field Maintainer)"
# The project has no home page and no mail address: no field makes one up.
dpkg-deb -I "$deb" control >"$WORK/control"
grep -q '^Homepage:' "$WORK/control" && fail "a Homepage field: $(grep '^Homepage:' "$WORK/control")"
grep -v '^Maintainer:' "$WORK/control" | grep -qi -e 'example\.' -e '@' \
  && fail "an address in the control file: $(grep -v '^Maintainer:' "$WORK/control" | grep -i -e 'example\.' -e '@')"

# Made again from the same build and commit: the same bytes.
make_package "$WORK/again" "${GIT_USER[@]}"
cmp -s "$deb" "$WORK/again/kxorb-saver_${version}_amd64.deb" \
  && pass "made twice: the same bytes ($(sha256sum <"$deb" | cut -c1-16))" \
  || fail "made twice, two packages: $(cmp "$deb" "$WORK/again/kxorb-saver_${version}_amd64.deb")"

# Unpacked: the program runs, stripped, and the link leads to it.
dpkg-deb -x "$deb" "$WORK/root" || fail "dpkg-deb -x"
program=$WORK/root/usr/bin/kxorb-saver
if readelf -SW "$program" | grep -q -e '\.symtab' -e '\.debug_' -e '\.comment' -e ' \.note '; then
  fail "the program is not stripped: $(readelf -SW "$program" | grep -o -e '\.symtab' -e '\.debug_[a-z]*' -e '\.comment' -e ' \.note ' | sort -u | tr '\n' ' ')"
else
  pass "the program is stripped, no .comment or .note"
fi
# Hardened as Debian's own packages: position-independent, relocations
# read-only and bound at start-up, fortified calls and stack guards.
hardening=
readelf -h "$program" | grep -q 'Type:[[:space:]]*DYN' || hardening="$hardening not-PIE"
readelf -lW "$program" | grep -q GNU_RELRO || hardening="$hardening no-relro"
readelf -dW "$program" | grep -q -e 'BIND_NOW' -e 'FLAGS.*NOW' || hardening="$hardening no-bindnow"
readelf --dyn-syms -W "$program" | grep -q '__[a-z]*_chk@' || hardening="$hardening no-fortified-calls"
readelf --dyn-syms -W "$program" | grep -q '__stack_chk_fail@' || hardening="$hardening no-stack-protector"
[ -z "$hardening" ] && pass "hardened: PIE, relro, bindnow, fortify, stack protector" || fail "hardening:$hardening"
link=$WORK/root/usr/libexec/xscreensaver/kxorb-saver
[ "$(readlink "$link")" = ../../bin/kxorb-saver ] && [ "$("$link" --version)" = "kxorb-saver $version" ] \
  && pass "libexec/xscreensaver/kxorb-saver runs the program" || fail "link: $(readlink "$link")"
# The copyright file in Debian's machine-readable format, with the licence's
# own words.
copyright=$WORK/root/usr/share/doc/kxorb-saver/copyright
head -n1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  && grep -qx "Copyright: $(sed -n 's/^Copyright (c) //p' "$SOURCE/LICENSE")" "$copyright" \
  && grep -qx 'License: Expat' "$copyright" || fail "copyright fields: $(head -n8 "$copyright")"
# The licence's paragraph is the last: its lines after the last "License:".
awk '/^License: Expat$/ { start = NR } { line[NR] = $0 } END { for (i = start + 1; i <= NR; i++) print line[i] }' \
  "$copyright" | sed 's/^ //; s/^\.$//' >"$WORK/licence-text"
sed '1,/^Copyright (c)/d' "$SOURCE/LICENSE" | sed '/./,$!d' | diff - "$WORK/licence-text" >"$WORK/diff" \
  && pass "copyright: machine-readable, the licence's own text" || fail "licence text differs: $(head -5 "$WORK/diff")"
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
page=$WORK/root/usr/share/man/man6/kxorb-saver.6.gz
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
grep -q 'xsecurelock' "$WORK/man.txt" && grep -qF 'GL: "KX:ORB Rarerivude" kxorb-saver --root' "$WORK/man.txt" \
  && pass "examples for XScreenSaver and xsecurelock" || fail "examples"

# The desktop entry: the name the hosts list, the program it runs.
desktop=$WORK/root/usr/share/applications/screensavers/kxorb-saver.desktop
grep -qx 'Name=KX:ORB Rarerivude' "$desktop" && grep -qx 'Exec=/usr/libexec/xscreensaver/kxorb-saver --root' "$desktop" \
  && grep -qx 'Categories=Screensaver;' "$desktop" && pass "the desktop entry: KX:ORB Rarerivude, kxorb-saver --root" \
  || fail "desktop entry: $(cat "$desktop")"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" >"$WORK/validate" 2>&1; rc=$?
  # A hint (Screensaver is no main category, as for every host's own
  # entries) is shown, not failed.
  sed 's/^/  desktop-file-validate: /' "$WORK/validate"
  if [ $rc -eq 0 ] && ! grep -q -e 'error:' -e 'warning:' "$WORK/validate"; then
    pass "desktop-file-validate: no error, no warning"
  else
    fail "desktop-file-validate (status $rc): $(cat "$WORK/validate")"
  fi
else
  echo "SKIP: desktop-file-validate is not installed (scripts/install-deps.sh test installs desktop-file-utils)"
fi

# The idle resident with the session, installed and not enabled: the
# autostart entry (to copy to ~/.config/autostart) and the user unit run the
# installed program with the settings file's wait.
autostart=$WORK/root/usr/share/kxorb-saver/kxorb-saver-idle.desktop
unit=$WORK/root/usr/lib/systemd/user/kxorb-saver-idle.service
grep -qx 'Exec=kxorb-saver --resident' "$autostart" && grep -qx 'ExecStart=/usr/bin/kxorb-saver --resident' "$unit" \
  && grep -qx 'WantedBy=graphical-session.target' "$unit" \
  && pass "the autostart entry and the user unit run kxorb-saver --resident" \
  || fail "autostart entry or unit: $(cat "$autostart" "$unit")"
[ -e "$WORK/root/etc" ] && fail "the package puts files under /etc, where they would be enabled for everyone"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$autostart" >"$WORK/validate" 2>&1 && ! grep -q -e 'error:' -e 'warning:' "$WORK/validate" \
    && pass "desktop-file-validate of the autostart entry: no error, no warning" \
    || fail "desktop-file-validate of the autostart entry: $(cat "$WORK/validate")"
fi
if command -v systemd-analyze >/dev/null; then
  # The unit as it will stand, its program at /usr/bin (its manual page is
  # not installed here).
  mkdir -p "$WORK/unit"
  sed "s|/usr/bin/kxorb-saver|$WORK/root/usr/bin/kxorb-saver|" "$unit" >"$WORK/unit/kxorb-saver-idle.service"
  mkdir -p -m 700 "$WORK/unit/run"
  XDG_RUNTIME_DIR=$WORK/unit/run systemd-analyze --user --man=no verify "$WORK/unit/kxorb-saver-idle.service" >"$WORK/verify" 2>&1 \
    && pass "systemd-analyze verify: the unit is sound" || fail "systemd-analyze verify: $(cat "$WORK/verify")"
fi

# As a packager makes it for others: the maintainer from DEBFULLNAME and
# DEBEMAIL, in the control file and the changelog's signature; lintian finds
# no error and no warning in it.
make_package "$WORK/signed" DEBFULLNAME="Pat Packager" DEBEMAIL=pat@packager.test
signed=$WORK/signed/kxorb-saver_${version}_amd64.deb
dpkg-deb --fsys-tarfile "$signed" | tar -xO ./usr/share/doc/kxorb-saver/changelog.gz | gzip -dc >"$WORK/changelog"
[ "$(dpkg-parsechangelog -l "$WORK/changelog" -S Version 2>&1)" = "$version" ] \
  && [ "$(dpkg-parsechangelog -l "$WORK/changelog" -S Maintainer 2>&1)" = "Pat Packager <pat@packager.test>" ] \
  && [ "$(dpkg-deb -f "$signed" Maintainer)" = "Pat Packager <pat@packager.test>" ] \
  && pass "DEBFULLNAME and DEBEMAIL sign the package and its changelog of version $version" \
  || fail "signed by $(dpkg-deb -f "$signed" Maintainer): $(dpkg-parsechangelog -l "$WORK/changelog" 2>&1 | head -4)"
# The rest of Debian's order: NAME and EMAIL before git's user; DEBEMAIL
# may carry the name; with nothing at all, the login name at this host.
no_git=(GIT_CONFIG_NOSYSTEM=1 GIT_CONFIG_GLOBAL=/dev/null "HOME=$WORK/home")
mkdir -p "$WORK/home"
echo 'cmake_host_system_information(RESULT h QUERY FQDN)
message("${h}")' >"$WORK/host.cmake"
host=$(cmake -P "$WORK/host.cmake" 2>&1)
maintainer_case() {
  local what=$1 expected=$2; shift 2
  make_package "$WORK/case" "$@"
  local maintainer
  maintainer=$(dpkg-deb -f "$WORK/case/kxorb-saver_${version}_amd64.deb" Maintainer)
  [ "$maintainer" = "$expected" ] && pass "$what: $maintainer" || fail "$what: $maintainer, not $expected"
}
maintainer_case "NAME and EMAIL over git's user" "Nat <nat@mail.test>" "${GIT_USER[@]}" NAME=Nat EMAIL=nat@mail.test
maintainer_case "DEBEMAIL with its name, over EMAIL" "Deb Ian <deb@ian.test>" \
  "DEBEMAIL=Deb Ian <deb@ian.test>" EMAIL=nat@mail.test
maintainer_case "a name with a colon, quoted" '"KX:ORB Fan" <fan@orb.test>' "DEBFULLNAME=KX:ORB Fan" DEBEMAIL=fan@orb.test
maintainer_case "EMAIL with git's name" "Gil <nat@mail.test>" \
  GIT_CONFIG_COUNT=1 GIT_CONFIG_KEY_0=user.name GIT_CONFIG_VALUE_0=Gil EMAIL=nat@mail.test
maintainer_case "nothing set, no git user" "pat <pat@$host>" "${no_git[@]}" USER=pat
grep -q "no DEBEMAIL, EMAIL or git user.email: the package is signed pat <pat@$host>" "$WORK/case.log" \
  && pass "a guessed address is said" || fail "the guessed address went unsaid: $(cat "$WORK/case.log")"

# lintian finds no error and no warning, signed or made with nothing set
# but git's user (a guessed login@host address is refused by lintian as by
# Debian, and said above).
lint() {
  local package=$1 what=$2 rc
  lintian --display-info --pedantic "$package" >"$WORK/lintian" 2>&1; rc=$?
  sed 's/^/  lintian: /' "$WORK/lintian"
  if grep -q -e '^E:' -e '^W:' "$WORK/lintian"; then
    fail "lintian, $what: $(grep -c -e '^E:' -e '^W:' "$WORK/lintian") errors and warnings"
  elif [ $rc -ne 0 ]; then
    fail "lintian, $what: status $rc"
  else
    pass "lintian, $what: no error, no warning"
  fi
}
if command -v lintian >/dev/null; then
  lint "$signed" "signed by DEBFULLNAME and DEBEMAIL"
  lint "$deb" "made with nothing set but git's user"
else
  echo "SKIP: lintian is not installed (scripts/install-deps.sh test installs it)"
fi

[ $FAILED -eq 0 ] && echo "all checks passed" || exit 1
