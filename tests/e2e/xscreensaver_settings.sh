#!/usr/bin/env bash
# The name a user looks for in xscreensaver-settings' own list of display
# modes: after scripts/add-to-xscreensaver.sh, XScreenSaver's GTK dialog
# (6.06) lists the saver as "KX:ORB Rarerivude", read from the list it shows
# through the accessibility bus, as a screen reader reads it. The same file
# without the quoted name lists "Kxorb-saver", which shows the reading tells
# the two apart.
for tool in xscreensaver-settings dbus-run-session /usr/libexec/at-spi-bus-launcher; do
  command -v $tool >/dev/null || { echo "FAIL: no $tool: scripts/install-deps.sh test installs xscreensaver and at-spi2-core"; exit 1; }
done
/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null \
  || { echo "FAIL: no AT-SPI for Python: scripts/install-deps.sh test installs python3-gi and gir1.2-atspi-2.0"; exit 1; }

. "$(dirname "$0")/e2e_lib.sh"
SOURCE=$(cd "$(dirname "$0")/../.." && pwd)
NAME='KX:ORB Rarerivude'
# GTK 3 loads its accessibility bridge unless this says not to.
unset NO_AT_BRIDGE GTK_MODULES
# The saver where the dialog looks for the programs it lists.
mkdir -p "$WORK/bin"
ln -s "$(readlink -f "$SAVER")" "$WORK/bin/kxorb-saver"
export PATH=$WORK/bin:$PATH
xvfb_start --screen 1280x1024x24

# listed HOME: the names xscreensaver-settings shows for HOME's ~/.xscreensaver.
# Each dialog has a session D-Bus of its own: the dialog is a GTK application
# of one copy a session, and a second one started while the bus still holds
# the first one's name hands over to it and leaves.
listed() {
  HOME=$1 dbus-run-session -- bash -c '
    xscreensaver-settings >"$HOME/settings.log" 2>&1 &
    dialog=$!
    /usr/bin/python3 "$0" xscreensaver-settings $dialog "Screen Saver" 20 >"$HOME/listed" 2>"$HOME/listed.err"
    rc=$?
    kill $dialog 2>/dev/null; wait $dialog 2>/dev/null
    exit $rc' "$SOURCE/tests/e2e/gtk_list_names.py" 2>"$1/dbus.log"
}
# How many entries the programs list of a file holds, as XScreenSaver splits them.
entry_count() {
  awk '!inside && /^\*?programs:/ { inside = 1 }
       inside { line = $0; sub(/^\*?programs:/, "", line); sub(/\\$/, "", line); v = v line
                if ($0 !~ /\\$/) exit }
       END { n = split(v, p, /\\n/); c = 0
             for (i = 1; i <= n; i++) if (p[i] ~ /[^ \t]/) c++
             print c }' "$1"
}

home=$WORK/home; mkdir -p "$home"
HOME=$home "$SOURCE/scripts/add-to-xscreensaver.sh" >/dev/null 2>&1 || fail "add-to-xscreensaver.sh failed"
if listed "$home"; then
  rows=$(wc -l <"$home/listed") entries=$(entry_count "$home/.xscreensaver")
  [ "$rows" -eq "$entries" ] && pass "the dialog lists all $rows entries of the file" \
    || fail "the dialog lists $rows rows for $entries entries"
  grep -qxF "$NAME" "$home/listed" && ! grep -qix 'kxorb-saver' "$home/listed" \
    && pass "the dialog's list shows \"$NAME\"" \
    || fail "the dialog's list has no \"$NAME\": $(grep -i -e kx -e orb "$home/listed" | tr '\n' '|')"
else
  fail "$(cat "$home/listed.err") $(grep -v '^$' "$home/settings.log" | head -3 | tr '\n' ' ')"
fi

# The same entry without its quoted name: the dialog names it after the program.
bare=$WORK/bare; mkdir -p "$bare"
sed "s/\"$NAME\" //" "$home/.xscreensaver" >"$bare/.xscreensaver"
grep -qF "$NAME" "$bare/.xscreensaver" && fail "the name is still in the bare file"
if listed "$bare"; then
  grep -qx 'Kxorb-saver' "$bare/listed" && ! grep -qxF "$NAME" "$bare/listed" \
    && pass "without the quoted name the list shows \"Kxorb-saver\" instead" \
    || fail "the bare entry is listed as: $(grep -i -e kx -e orb "$bare/listed" | tr '\n' '|')"
else
  fail "bare file: $(cat "$bare/listed.err")"
fi
finish
