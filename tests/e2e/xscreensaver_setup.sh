#!/usr/bin/env bash
# scripts/add-to-xscreensaver.sh as a new user meets it: it makes
# ~/.xscreensaver from XScreenSaver's defaults or adds the saver to the one
# there, keeps a backup, changes nothing when run again, keeps a symlinked
# file a link and a file's mode, and the hosts read the result: the entry
# carries the name xscreensaver-settings lists, xsecurelock's
# saver_xscreensaver lists the saver and runs it on each of two monitors, and
# so does the real XScreenSaver daemon when the screen blanks; when it
# unblanks, both copies end no slower than XScreenSaver's gears in the same
# daemon.
. "$(dirname "$0")/e2e_lib.sh"
SCRIPT=$(cd "$(dirname "$0")/../.." && pwd)/scripts/add-to-xscreensaver.sh
DEFAULTS=/etc/X11/app-defaults/XScreenSaver
NAME='KX:ORB Rarerivude'
ENTRY="GL: \"$NAME\" kxorb-saver --root"
[ -r "$DEFAULTS" ] || { echo "FAIL: no $DEFAULTS: scripts/install-deps.sh test installs xscreensaver"; exit 1; }

# The entries of the programs resource in a resource file, one a line, as
# XScreenSaver splits them (at each \n of the value).
entries() {
  awk '!inside && /^\*?programs:/ { inside = 1 }
       inside { line = $0; sub(/^\*?programs:/, "", line); sub(/\\$/, "", line); v = v line
                if ($0 !~ /\\$/) exit }
       END { n = split(v, p, /\\n/)
             for (i = 1; i <= n; i++) { e = p[i]; gsub(/^[ \t]+|[ \t]+$/, "", e); if (e != "") print e } }' "$1"
}
backups() { find "$1" -maxdepth 1 -name '.xscreensaver.bak-*' | sort; }

# --- a user without ~/.xscreensaver ---
home=$WORK/fresh; mkdir -p "$home"
HOME=$home "$SCRIPT" >"$WORK/fresh.out" 2>&1 || fail "first run: $(cat "$WORK/fresh.out")"
entries "$DEFAULTS" >"$WORK/default.entries"
{ cat "$WORK/default.entries"; echo "$ENTRY"; } >"$WORK/expected.entries"
entries "$home/.xscreensaver" >"$WORK/made.entries"
[ "$(wc -l <"$WORK/default.entries")" -gt 10 ] && cmp -s "$WORK/expected.entries" "$WORK/made.entries" \
  && pass "a new file: XScreenSaver's $(wc -l <"$WORK/default.entries") default entries, then the saver" \
  || fail "made entries differ: $(diff "$WORK/expected.entries" "$WORK/made.entries" | head -5)"
cp "$home/.xscreensaver" "$WORK/first"
HOME=$home "$SCRIPT" >"$WORK/out" 2>&1 || fail "second run"
cmp -s "$home/.xscreensaver" "$WORK/first" && [ -z "$(backups "$home")" ] && grep -q 'nothing changed' "$WORK/out" \
  && pass "run again: nothing changed, no backup" || fail "second run changed the file: $(cat "$WORK/out")"

# --select makes it the one mode; the index counts disabled entries too.
HOME=$home "$SCRIPT" --select >"$WORK/out" 2>&1 || fail "--select"
selected=$(awk '/^selected:/ {print $2}' "$home/.xscreensaver")
picked=$(entries "$home/.xscreensaver" | sed -n "$((selected + 1))p")
grep -q '^mode:[[:space:]]*one$' "$home/.xscreensaver" && [ "$picked" = "$ENTRY" ] \
  && pass "--select: mode one, selected $selected is the saver" || fail "--select: selected $selected is \"$picked\""
backup=$(backups "$home")
[ -n "$backup" ] && cmp -s "$backup" "$WORK/first" && pass "the file before --select is kept as $(basename "$backup")" \
  || fail "backup: ${backup:-none}"
cp "$home/.xscreensaver" "$WORK/selected"
HOME=$home "$SCRIPT" --select >/dev/null 2>&1
cmp -s "$home/.xscreensaver" "$WORK/selected" && [ "$(backups "$home" | wc -l)" -eq 1 ] \
  && pass "--select again: nothing changed" || fail "--select again changed the file"

# --- users who have a file: only the saver's line is added, at the end of
# their list, whatever way the list ends; everything else stays ---
user_file() {  # user_file NAME: writes one user's ~/.xscreensaver
  case $1 in
    blank-end)  # as xscreensaver-settings writes it: "\n\" and a blank line
      printf 'timeout:\t0:05:00\nmode:\t\tone\nselected:\t1\nprograms:\t\t\\\n\t\tmaze --root\t\\n\\\n- GL:\t\tgears --root\t\\n\\\n\npointerHysteresis:\t10\n' ;;
    last-newline)  # the last entry ends in "\n"
      printf 'programs:\t\\\n\t\tmaze --root\t\\n\\\n\t\tdeco --root\t\\n\n' ;;
    bare-end)  # the last entry without "\n"
      printf 'programs:\tmaze --root\\n\\\n\t\tdeco --root\ntimeout:\t0:05:00\n' ;;
  esac
}
for kind in blank-end last-newline bare-end; do
  home=$WORK/$kind; mkdir -p "$home"
  user_file $kind >"$home/.xscreensaver"
  entries "$home/.xscreensaver" >"$WORK/before.entries"
  HOME=$home "$SCRIPT" >"$WORK/out" 2>&1 || fail "$kind: $(cat "$WORK/out")"
  { cat "$WORK/before.entries"; echo "$ENTRY"; } >"$WORK/expected.entries"
  entries "$home/.xscreensaver" >"$WORK/after.entries"
  backup=$(backups "$home")
  # Lines other than the list's last one and the new one stay as they were.
  removed=$(diff "$backup" "$home/.xscreensaver" | grep -c '^<')
  added=$(diff "$backup" "$home/.xscreensaver" | grep -c '^>')
  cmp -s "$WORK/expected.entries" "$WORK/after.entries" && [ "$removed" -le 1 ] && [ "$added" -le 2 ] \
    && cmp -s "$backup" <(user_file $kind) \
    && pass "$kind: the saver joins the end of the list, the rest stays, backup kept" \
    || fail "$kind: entries $(tr '\n' '|' <"$WORK/after.entries"), -$removed +$added"
done
# The user's own choice of mode stays unless --select is asked for.
grep -q '^mode:[[:space:]]*one$' "$WORK/blank-end/.xscreensaver" && grep -q '^selected:[[:space:]]*1$' "$WORK/blank-end/.xscreensaver" \
  && pass "the user's mode and selection stay" || fail "mode or selection changed"

# How the file is kept: a symlinked ~/.xscreensaver (into a dotfiles folder)
# stays a link and its file changes; a file of mode 600 stays 600; the
# "*programs:" spelling is rewritten where it stands, as spelt.
for kind in link mode-600 star-spelling; do
  home=$WORK/$kind; mkdir -p "$home"
  file=$home/.xscreensaver real=$home/.xscreensaver
  case $kind in
    link)
      mkdir -p "$home/dotfiles"; real=$home/dotfiles/xscreensaver
      user_file last-newline >"$real"; ln -s dotfiles/xscreensaver "$file" ;;
    mode-600) user_file last-newline >"$file"; chmod 600 "$file" ;;
    star-spelling) user_file last-newline | sed 's/^programs:/*programs:/' >"$file" ;;
  esac
  mode=$(stat -c %a "$real")
  entries "$real" >"$WORK/before.entries"
  { cat "$WORK/before.entries"; echo "$ENTRY"; } >"$WORK/expected.entries"
  HOME=$home "$SCRIPT" >"$WORK/out" 2>&1 || fail "$kind: $(cat "$WORK/out")"
  problems=
  entries "$real" | cmp -s "$WORK/expected.entries" - || problems="$problems entries: $(entries "$real" | tr '\n' '|')"
  [ "$(stat -c %a "$real")" = "$mode" ] || problems="$problems mode $mode became $(stat -c %a "$real")"
  case $kind in
    link) [ "$(readlink "$file")" = dotfiles/xscreensaver ] || problems="$problems no longer the link: $(ls -l "$file")" ;;
    star-spelling)
      [ "$(grep -c 'programs:' "$file")" -eq 1 ] && grep -q '^\*programs:' "$file" \
        || problems="$problems spelling: $(grep 'programs:' "$file" | tr '\n' '|')" ;;
  esac
  HOME=$home "$SCRIPT" >"$WORK/out" 2>&1
  grep -q 'nothing changed' "$WORK/out" || problems="$problems second run: $(cat "$WORK/out")"
  [ -z "$problems" ] && pass "$kind: the saver added, the file kept as it was (mode $mode), run again: nothing changed" \
    || fail "$kind:$problems"
done
# The messages name the entry as the list shows it.
grep -q "choose \"$NAME\" in xscreensaver-settings" "$WORK/fresh.out" \
  && pass "the first run tells the user to choose \"$NAME\"" || fail "first run said: $(cat "$WORK/fresh.out")"

# A list that has the saver already, even disabled, gets no second one.
home=$WORK/disabled; mkdir -p "$home"
printf 'programs:\t\\\n- GL:\t\t/usr/libexec/xscreensaver/kxorb-saver --root --no-sound\t\\n\\\n\t\tmaze --root\t\\n\n' \
  >"$home/.xscreensaver"
cp "$home/.xscreensaver" "$WORK/disabled.before"
HOME=$home "$SCRIPT" >/dev/null 2>&1
cmp -s "$home/.xscreensaver" "$WORK/disabled.before" && [ -z "$(backups "$home")" ] \
  && pass "an entry of its own already there (disabled): nothing added" || fail "added a second entry"
# A file without a list of its own gets XScreenSaver's list and the saver.
home=$WORK/nolist; mkdir -p "$home"
printf 'timeout:\t0:05:00\nlock:\t\tTrue\n' >"$home/.xscreensaver"
HOME=$home "$SCRIPT" >/dev/null 2>&1
{ cat "$WORK/default.entries"; echo "$ENTRY"; } >"$WORK/expected.entries"
entries "$home/.xscreensaver" | cmp -s "$WORK/expected.entries" - && head -n2 "$home/.xscreensaver" | grep -q '^lock:' \
  && pass "a file without a list: the defaults' list and the saver added, its lines kept" || fail "no-list file"
"$SCRIPT" --bogus >/dev/null 2>"$WORK/err"; rc=$?
[ $rc -eq 2 ] && [ "$(wc -l <"$WORK/err")" -eq 1 ] && pass "an unknown option: one line, status 2" || fail "bad option: $rc"

# --- the hosts read it, on a screen of two monitors ---
xvfb_start --screen 2304x768x24
xrandr --setmonitor A 1280/339x720/190+0+0 screen >/dev/null
xrandr --setmonitor B 1024/271x768/203+1280+0 none >/dev/null
home=$WORK/fresh
# The resource parser every X program uses reads the saver as the list's last entry.
xrdb -n "$home/.xscreensaver" >"$WORK/xrdb" 2>&1 && printf '%b' "$(grep '^programs:' "$WORK/xrdb" | cut -d: -f2-)" \
  | grep . | tail -n1 | grep -q "$ENTRY" && pass "xrdb reads the file, the saver last" || fail "xrdb: $(head -3 "$WORK/xrdb")"
# xsecurelock's saver_xscreensaver picks the selected saver from the hacks' directory.
mkdir -p "$WORK/hacks"; ln -s "$(readlink -f "$SAVER")" "$WORK/hacks/kxorb-saver"
listed=$(HOME=$home XSECURELOCK_XSCREENSAVER_PATH=$WORK/hacks /usr/libexec/xsecurelock/saver_xscreensaver --list_savers)
[ "$listed" = "$selected	$WORK/hacks/kxorb-saver --root" ] && pass "xsecurelock's saver_xscreensaver finds it: $listed" \
  || fail "saver_xscreensaver lists: $listed"

# Behind xsecurelock: its saver_multiplex gives each monitor a window of its
# own in the lock window (here the root window, with no lock around it) and
# runs saver_xscreensaver in each, which runs what ~/.xscreensaver selects.
root=$(xwininfo -root | awk '/Window id:/ {print $4}')
(cd /usr/libexec/xsecurelock && HOME="$home" XSECURELOCK_XSCREENSAVER_PATH="$WORK/hacks" XSCREENSAVER_WINDOW="$root" \
  XSECURELOCK_SAVER=/usr/libexec/xsecurelock/saver_xscreensaver exec ./saver_multiplex >"$WORK/multiplex.log" 2>&1) &
MULTIPLEX_PID=$!
locked=
for _ in $(seq 100); do
  # Found by the hacks' directory of this run, which nothing else uses.
  locked=$(pgrep -f "^$WORK/hacks/kxorb-saver" | tr '\n' ' ')
  [ "$(echo $locked | wc -w)" -ge 2 ] && break
  sleep 0.1
done
lock_windows=
for p in $locked; do lock_windows="$lock_windows $(tr '\0' '\n' <"/proc/$p/environ" | sed -n 's/^XSCREENSAVER_WINDOW=//p')"; done
[ "$(echo $locked | wc -w)" -eq 2 ] && [ "$(echo $lock_windows | tr ' ' '\n' | sort -u | wc -l)" -eq 2 ] \
  && pass "xsecurelock runs it once a monitor, in its windows$lock_windows" \
  || fail "xsecurelock ran savers ${locked:-none}: $(head -3 "$WORK/multiplex.log")"
# xsecurelock ends its savers with SIGTERM (and, here, the module's shells
# that would start them again).
shells=$(pgrep -P $MULTIPLEX_PID | tr '\n' ' ')
kill $MULTIPLEX_PID $shells 2>/dev/null
for p in $locked; do kill -TERM "$p" 2>/dev/null; done
for p in $locked; do
  for _ in $(seq 100); do kill -0 "$p" 2>/dev/null || break; sleep 0.05; done
  kill -0 "$p" 2>/dev/null && { fail "saver $p outlived its SIGTERM"; kill -9 "$p"; }
done
wait $MULTIPLEX_PID 2>/dev/null

# The XScreenSaver daemon, which will not start display modes for root, runs
# as nobody with the program copied where that user may run it.
as_user=()
if [ "$(id -u)" -eq 0 ]; then as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups); fi
daemon_home=$WORK/daemon; mkdir -p "$daemon_home/bin" "$daemon_home/program" "$daemon_home/traces"
# The command the daemon runs writes each copy's trace, to tell their scenes apart.
cp "$SAVER" "$daemon_home/program/kxorb-saver"
printf '#!/bin/sh\nexec "%s" "$@" --trace "%s/trace-$$.jsonl"\n' "$daemon_home/program/kxorb-saver" \
  "$daemon_home/traces" >"$daemon_home/bin/kxorb-saver"
chmod 755 "$daemon_home/bin/kxorb-saver"
HOME=$daemon_home "$SCRIPT" --select >/dev/null
[ ${#as_user[@]} -gt 0 ] && chown -R nobody:nogroup "$daemon_home" && chmod 755 "$WORK"
# Sound goes to SDL's disk driver, which writes what a copy plays to a file:
# only the copy that opens the device has it open.
daemon_env=(env HOME="$daemon_home" PATH="$daemon_home/bin:$PATH" XDG_CONFIG_HOME="$daemon_home/.config"
            SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$daemon_home/sound.raw" SDL_DISKAUDIODELAY=1 DISPLAY="$DISPLAY")
"${as_user[@]}" "${daemon_env[@]}" xscreensaver -no-splash -verbose >"$WORK/xscreensaver.log" 2>&1 &
DAEMON_PID=$!
for _ in $(seq 100); do
  "${as_user[@]}" "${daemon_env[@]}" xscreensaver-command -version >/dev/null 2>&1 && break
  sleep 0.1
done
"${as_user[@]}" "${daemon_env[@]}" xscreensaver-command -activate >/dev/null 2>&1
# XScreenSaver gives one window to each monitor, and runs one saver in each.
hacks=
for _ in $(seq 100); do
  # The daemon's own copies: the program copied for it, nobody else's.
  hacks=
  for p in $(pgrep -u "$("${as_user[@]}" id -u)" -x kxorb-saver); do
    [ "$(readlink "/proc/$p/exe")" = "$daemon_home/program/kxorb-saver" ] && hacks="$hacks $p"
  done
  [ "$(echo $hacks | wc -w)" -ge 2 ] && break
  sleep 0.1
done
windows=
for hack in $hacks; do
  args=$(tr '\0' ' ' <"/proc/$hack/cmdline")
  window=$(tr '\0' '\n' <"/proc/$hack/environ" | sed -n 's/^XSCREENSAVER_WINDOW=//p')
  [ "$args" = "$daemon_home/program/kxorb-saver --root --trace $daemon_home/traces/trace-$hack.jsonl " ] \
    && [ -n "$window" ] || fail "the daemon ran: $args, window ${window:-none}"
  windows="$windows $window"
done
if [ "$(echo $hacks | wc -w)" -eq 2 ] && [ "$(echo $windows | tr ' ' '\n' | sort -u | wc -l)" -eq 2 ]; then
  pass "the daemon runs \"kxorb-saver --root\" once a monitor, in its windows$windows"
  # The robot on each monitor, drawn there once it has walked in.
  drawn=
  for _ in $(seq 20); do
    sleep 0.5
    import -window root "$WORK/blanked.png" 2>/dev/null
    a=$(convert "$WORK/blanked.png" -crop 1280x620+0+100 -fx 'r+g+b>1.5' -format '%[fx:mean*w*h]' info:)
    b=$(convert "$WORK/blanked.png" -crop 1024x668+1280+100 -fx 'r+g+b>1.5' -format '%[fx:mean*w*h]' info:)
    [ "${a%.*}" -gt 5000 ] && [ "${b%.*}" -gt 5000 ] && drawn=1 && break
  done
  [ -n "$drawn" ] && pass "the robot on both monitors ($a and $b bright pixels)" \
    || fail "the robot is missing on a monitor: $a and $b bright pixels"
  # One sound stream: the copy on the first monitor opens the device (after
  # its first frame), the other never does.
  sounding=
  for _ in $(seq 40); do
    sounding=
    for hack in $hacks; do
      ls -l "/proc/$hack/fd" 2>/dev/null | grep -q "$daemon_home/sound.raw" && sounding="$sounding $hack"
    done
    [ -n "$sounding" ] && break
    sleep 0.1
  done
  [ "$(echo $sounding | wc -w)" -eq 1 ] && pass "one copy of the two plays sound ($sounding)" \
    || fail "copies playing sound:${sounding:- none}"
else
  fail "the daemon ran savers ${hacks:-none} in windows${windows:- none}: $(grep -i -e kxorb -e 'not launching' -e error "$WORK/xscreensaver.log" | head -5)"
fi
# Long enough for the robots to have walked in and made their first choices.
sleep 3
start=$(date +%s%N)
"${as_user[@]}" "${daemon_env[@]}" xscreensaver-command -deactivate >/dev/null 2>&1
for hack in $hacks; do
  for _ in $(seq 1000); do kill -0 "$hack" 2>/dev/null || break; sleep 0.005; done
done
ms=$(( ($(date +%s%N) - start) / 1000000 ))
left=
for hack in $hacks; do kill -0 "$hack" 2>/dev/null && left="$left $hack"; done
[ -n "$hacks" ] && [ -z "$left" ] && pass "they end when the screen unblanks, both within $ms ms" \
  || fail "savers left:${left:- (none ran)}"
# Each monitor's copy its own scene: the targets its robot chose differ.
# What the scene's random numbers decide, frame by frame, with no clock in it.
choices() {
  sed -E 's/.*("sceneState":[^,]*).*("headingTarget":[^,]*).*("headTurnTarget":[^,]*).*("stanceStep":[^,]*).*("pictureHeading":[^,]*).*("CurrentPicture":[^,]*).*/\1\2\3\4\5\6/' "$1" | uniq
}
set -- $hacks
if [ $# -eq 2 ] && [ -s "$daemon_home/traces/trace-$1.jsonl" ] && [ -s "$daemon_home/traces/trace-$2.jsonl" ]; then
  choices "$daemon_home/traces/trace-$1.jsonl" >"$WORK/choices1"
  choices "$daemon_home/traces/trace-$2.jsonl" >"$WORK/choices2"
  # The same seed would give the same targets, frame for frame, as far as
  # the shorter run goes.
  n=$(( $(wc -l <"$WORK/choices1") < $(wc -l <"$WORK/choices2") ? $(wc -l <"$WORK/choices1") : $(wc -l <"$WORK/choices2") ))
  [ "$n" -ge 3 ] && ! cmp -s <(head -n "$n" "$WORK/choices1") <(head -n "$n" "$WORK/choices2") \
    && pass "the two monitors show scenes of their own" \
    || fail "the two copies chose alike over $n changes ($(wc -l <"$daemon_home/traces/trace-$1.jsonl") and $(wc -l <"$daemon_home/traces/trace-$2.jsonl") frames)"
else
  fail "no traces of the two copies"
fi

# --- leaving as fast as gears: from "xscreensaver-command -deactivate" to
# every copy of the display mode ended, the saver and XScreenSaver's gears
# taking turns in the same daemon, on the same two monitors ---
# A copy counts as ended once it has exited (a zombie the daemon has yet to
# reap counts: reaping is the daemon's time, the same for both).
GEARS=/usr/libexec/xscreensaver/gears
# daemon_hacks NAME: the daemon's processes of that command name, one a line.
daemon_hacks() {
  ps -e -o pid=,ppid=,stat=,comm= | awk -v root=$DAEMON_PID -v name="$1" '
    { parent[$1] = $2; state[$1] = $3; comm[$1] = $4 }
    END { for (p in comm) if (comm[p] == name && state[p] !~ /^Z/)
            for (q = parent[p]; q > 1; q = parent[q]) if (q == root) { print p; break } }'
}
exec {pause_fd}<> <(:)  # "read -t" on it waits without a process a poll
# ended PIDS...: true once every one has exited.
ended() {
  local p stat
  for p in "$@"; do
    { read -r stat <"/proc/$p/stat"; } 2>/dev/null || continue
    stat=${stat##*) }; [ "${stat%% *}" = Z ] || return 1
  done
}
# faded_in: waits until the daemon's blanking process has faded the screen back
# in and gone (a -select while it fades starts it again in a hurry).
faded_in() {
  for _ in $(seq 100); do
    [ -z "$(daemon_hacks xscreensaver-gf)" ] && return  # the kernel keeps 15 letters of a name
    sleep 0.1
  done
}
# leave_ms INDEX NAME COPIES: runs the list's entry INDEX (from 0) on the
# monitors, lets it draw, deactivates, and prints the milliseconds until all
# of its COPIES (NAME processes) have ended ("-" when they never ran or never
# ended) and a comma and those until xscreensaver-command had the daemon's
# answer.
leave_ms() {
  local pids= start answered= now ms=-
  # xscreensaver-command counts the list's entries from 1.
  "${as_user[@]}" "${daemon_env[@]}" xscreensaver-command -select $(($1 + 1)) >/dev/null 2>&1
  for _ in $(seq 150); do
    pids=$(daemon_hacks "$2")
    [ "$(echo $pids | wc -w)" -ge "$3" ] && break
    sleep 0.1
  done
  if [ "$(echo $pids | wc -w)" -eq "$3" ]; then
    # Past their start-up: both draw frame after frame by then.
    sleep 2
    start=$EPOCHREALTIME
    "${as_user[@]}" "${daemon_env[@]}" xscreensaver-command -deactivate >/dev/null 2>&1
    answered=$(( (${EPOCHREALTIME/./} - ${start/./}) / 1000 ))
    for _ in $(seq 5000); do
      ended $pids && break
      read -t 0.001 -u $pause_fd
    done
    now=$EPOCHREALTIME
    ended $pids && ms=$(( (${now/./} - ${start/./}) / 1000 ))
  else
    "${as_user[@]}" "${daemon_env[@]}" xscreensaver-command -deactivate >/dev/null 2>&1
  fi
  faded_in
  echo "$ms,${answered:--}"
}
median() { tr ' ' '\n' | grep . | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ours_index=$(awk '/^selected:/ {print $2}' "$daemon_home/.xscreensaver")
gears_index=$(entries "$daemon_home/.xscreensaver" | grep -n -m1 -E '^(-[[:space:]]*)?GL:[[:space:]]+gears --root$' | cut -d: -f1)
if [ ! -x "$GEARS" ]; then
  echo "SKIP: leaving against gears: no $GEARS (Debian package xscreensaver-gl)"
elif [ -z "$gears_index" ]; then
  fail "no gears entry in the daemon's list"
else
  gears_index=$((gears_index - 1))
  # The daemon fades the screen out before a display mode starts and back in
  # after it has ended, 3 s each way; without it the turns take seconds, not
  # minutes. It reads the file again when it changes.
  printf 'fade:\tFalse\nunfade:\tFalse\n' >>"$daemon_home/.xscreensaver"
  ours_turns= gears_turns=
  # KXORB_LEAVE_TURNS: more turns, for a closer look at the figures.
  for turn in $(seq ${KXORB_LEAVE_TURNS:-9}); do
    ours_turns="$ours_turns $(leave_ms $ours_index kxorb-saver 2)"
    gears_turns="$gears_turns $(leave_ms $gears_index gears 2)"
  done
  ours_times=$(for t in $ours_turns; do echo -n " ${t%,*}"; done)
  gears_times=$(for t in $gears_turns; do echo -n " ${t%,*}"; done)
  echo "  deactivation to both copies ended, ms: kxorb-saver$ours_times; gears$gears_times"
  echo "  of which the command's wait for the daemon's answer, median:" \
    "kxorb-saver $(for t in $ours_turns; do echo -n " ${t#*,}"; done | median)," \
    "gears $(for t in $gears_turns; do echo -n " ${t#*,}"; done | median)"
  if [[ "$ours_times$gears_times" == *-* ]]; then
    fail "a turn did not run or end both copies (kxorb-saver$ours_times; gears$gears_times)"
    tail -n 20 "$WORK/xscreensaver.log" | sed 's/^/  daemon: /'
  else
    ours=$(echo $ours_times | median) gears=$(echo $gears_times | median)
    # Each turn of the saver against the gears turn right after it, which
    # meets the same load on the machine, and the median of those
    # differences, for a turn now and then takes far longer (seconds, for
    # either: the daemon's doing). A hosted copy ends in its signal
    # handler, as gears does: in four runs the saver came 1 to 5 ms ahead
    # of gears (medians of 9 turns 14 to 17 ms against 17 to 23 ms). The
    # allowance is for the noise of a shared machine: half a frame at 60
    # frames a second, or a quarter of gears' median on a machine loaded
    # enough to make that more. (Ending after the frame being drawn and a
    # turn of the event loop came -2 to 11 ms behind.)
    set -- $gears_times
    behind=$(for t in $ours_times; do echo -n " $((t - $1))"; shift; done | median)
    slack=$(( gears / 4 > 8 ? gears / 4 : 8 ))
    [ "$behind" -le $slack ] \
      && pass "both copies leave in a median $ours ms, gears' in $gears ms: a median $behind ms behind, allowed $slack" \
      || fail "both copies leave in a median $ours ms, gears' in $gears ms: a median $behind ms behind, more than $slack"
  fi
fi
# Over all its turns, the first blanking's and the race's.
grep -i 'kxorb-saver.*abnormal\|kxorb-saver.*exited' "$WORK/xscreensaver.log" | head -3 | sed 's/^/  daemon: /'
grep -qi 'kxorb-saver.*exited abnormally' "$WORK/xscreensaver.log" \
  && fail "the daemon says the saver exited abnormally" || pass "the daemon logs no abnormal exit of the saver"
kill $DAEMON_PID 2>/dev/null; wait $DAEMON_PID 2>/dev/null
for hack in $hacks; do kill -9 "$hack" 2>/dev/null; done
finish
