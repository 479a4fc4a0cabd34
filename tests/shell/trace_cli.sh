#!/usr/bin/env bash
# The program's runs without a window, as a user reporting a bug would run
# them: the same seed, clock and settings give the same trace, a drawn
# (recorded) run steps exactly like a headless one, and malformed options
# are refused with status 2.
set -u
SAVER=$1
WORK=$(mktemp -d /tmp/kxorb-trace.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
export XDG_CONFIG_HOME=$WORK/config SDL_AUDIODRIVER=dummy
mkdir -p "$XDG_CONFIG_HOME"
FAILED=0
fail() { echo "FAIL: $*"; FAILED=1; }
pass() { echo "ok: $*"; }

clock="2026-12-31 23:59:50.00"
"$SAVER" --trace "$WORK/a.jsonl" --frames 2000 --seed 11 --clock "$clock" || fail "first trace run"
"$SAVER" --trace "$WORK/b.jsonl" --frames 2000 --seed 11 --clock "$clock" || fail "second trace run"
[ "$(wc -l <"$WORK/a.jsonl")" -eq 2000 ] && pass "one line a frame" || fail "$(wc -l <"$WORK/a.jsonl") lines"
cmp -s "$WORK/a.jsonl" "$WORK/b.jsonl" && pass "same seed and clock, same trace" || fail "traces differ"
"$SAVER" --trace "$WORK/c.jsonl" --frames 2000 --seed 12 --clock "$clock" || fail "third trace run"
cmp -s "$WORK/a.jsonl" "$WORK/c.jsonl" && fail "another seed gave the same trace" || pass "another seed, another trace"
# The default release (19 May 1999) has passed.
tail -n1 "$WORK/a.jsonl" | grep -q '"countdown":"THE WAIT IS OVER!! Or has it just begun?"' \
  && pass "the default release has passed" || fail "countdown with the default release"

# Release 1 January 2027, the simulated clock starting 10 seconds before: it
# counts down in real seconds of the clock, then shows the passed-release text.
printf '[Release Date]\nMonth=0\nDay=0\nYear=2027\n' >"$XDG_CONFIG_HOME/KX-ORB Rarerivude Screen Saver.ini"
"$SAVER" --trace "$WORK/d.jsonl" --frames 1200 --seed 11 --clock "$clock" || fail "trace with a release date"
grep -q '"countdown":"0 Years, 0 Days, 0 Hours, 0 Minutes, 9 Seconds"' "$WORK/d.jsonl" &&
  tail -n1 "$WORK/d.jsonl" | grep -q '"countdown":"THE WAIT IS OVER!! Or has it just begun?"' \
  && pass "counted down to the release, then the passed-release text" || fail "countdown over the release"

# A recorded run draws every frame and steps exactly as the headless one.
"$SAVER" --record "$WORK/frames" --frames 240 --every 120 --size 320x180 --seed 11 --clock "$clock" \
  --trace "$WORK/r.jsonl" || fail "record run"
"$SAVER" --trace "$WORK/h.jsonl" --frames 240 --seed 11 --clock "$clock" || fail "headless run"
cmp -s "$WORK/r.jsonl" "$WORK/h.jsonl" && pass "drawn and headless runs step alike" || fail "recorded trace differs"
[ -s "$WORK/frames/frame-000120.png" ] && [ -s "$WORK/frames/frame-000240.png" ] \
  && pass "every 120th frame written" || fail "frames: $(ls "$WORK/frames" 2>&1)"

# Malformed options: one line, the usage, status 2.
for args in "--trace $WORK/x --frames 0" "--trace $WORK/x --clock 2026-02-30" "--record $WORK/y --size 0x5" "/s --delay fast" \
            "/s --clock x" "--window --clock x" "--root --clock x"; do
  # shellcheck disable=SC2086
  "$SAVER" $args >/dev/null 2>"$WORK/err"; rc=$?
  [ $rc -eq 2 ] && head -n1 "$WORK/err" | grep -q '^kxorb-saver: ' && sed -n 2p "$WORK/err" | grep -q '^usage: ' \
    && pass "refused: $args" \
    || fail "$args: status $rc, $(head -n1 "$WORK/err")"
done
# Mistyped options, wherever they stand: one line naming it, the usage,
# status 2, and no dialog or saver opened (without a display either would
# end with status 1).
for args in "--windwo" "-windwo" "/s --windwo" "/c --windwo" "/c:1234 -fpss" "/p 0x1234 --bogus" \
            "--root --body-color red" "--trace $WORK/x --nosound"; do
  # shellcheck disable=SC2086
  env -u DISPLAY "$SAVER" $args >"$WORK/out" 2>"$WORK/err"; rc=$?
  [ $rc -eq 2 ] && head -n1 "$WORK/err" | grep -q '^kxorb-saver: unknown option "' \
    && sed -n 2p "$WORK/err" | grep -q '^usage: kxorb-saver' && [ ! -s "$WORK/out" ] \
    && pass "mistyped: $args" || fail "$args: status $rc, $(head -n1 "$WORK/err")"
done
# The settings for one run are taken by a run, and refused out of range.
"$SAVER" --trace "$WORK/o.jsonl" --frames 3 --seed 3 --body-colour red --head-colour SILVER --other-colour Blue \
  --picture-delay 60 --no-pictures --picture-dir "$WORK" --countdown --release 2030-05-19 --no-sound 2>"$WORK/err" \
  && [ "$(wc -l <"$WORK/o.jsonl")" -eq 3 ] && pass "a trace run takes the settings options" \
  || fail "settings options: $(head -n1 "$WORK/err")"
for args in "--picture-delay 61" "--body-colour pink" "--release 2027-02-29"; do
  # shellcheck disable=SC2086
  "$SAVER" --trace "$WORK/x" $args >/dev/null 2>"$WORK/err"; rc=$?
  [ $rc -eq 2 ] && head -n1 "$WORK/err" | grep -q -- "${args%% *} takes" && pass "refused: $args" \
    || fail "$args: status $rc, $(head -n1 "$WORK/err")"
done
"$SAVER" --trace "$WORK/x" --clock "2026-13-01 00:00:00.00" >/dev/null 2>"$WORK/err"; rc=$?
[ $rc -eq 2 ] && grep -q -- "--clock" "$WORK/err" && pass "refused a month 13" || fail "month 13: status $rc"

# An option the run has no use for: one line, the usage, status 2.
"$SAVER" /s --size 7x7 >/dev/null 2>"$WORK/err"; rc=$?
[ $rc -eq 2 ] && head -n1 "$WORK/err" | grep -q -- "--size is not used by the saver" && grep -q "^usage:" "$WORK/err" \
  && pass "/s --size refused" || fail "/s --size: status $rc, $(head -n1 "$WORK/err")"

# A trace piped into a reader that quits early: the failed write is reported
# and the run ends with status 1, not killed by SIGPIPE without a word.
"$SAVER" --trace /dev/stdout --frames 20000 --seed 11 --clock "$clock" 2>"$WORK/err" | head -c 100 >/dev/null
rc=${PIPESTATUS[0]}
[ "$rc" -eq 1 ] && grep -q 'writing the trace file "/dev/stdout" failed' "$WORK/err" \
  && pass "closed pipe reported" || fail "closed pipe: status $rc, $(head -n1 "$WORK/err")"

# --no-sound and --sound stand in for the settings file's Sound in runs
# without a window too.
printf '[Misc]\nSound=1\n' >"$XDG_CONFIG_HOME/KX-ORB Rarerivude Screen Saver.ini"
"$SAVER" --trace "$WORK/quiet.jsonl" --frames 5 --seed 3 --no-sound || fail "--no-sound trace"
printf '[Misc]\nSound=0\n' >"$XDG_CONFIG_HOME/KX-ORB Rarerivude Screen Saver.ini"
"$SAVER" --trace "$WORK/loud.jsonl" --frames 5 --seed 3 --sound || fail "--sound trace"
"$SAVER" --trace "$WORK/file.jsonl" --frames 5 --seed 3 || fail "trace with Sound=0"
[ "$(grep -c '"soundOn":false' "$WORK/quiet.jsonl")" -eq 5 ] && [ "$(grep -c '"soundOn":true' "$WORK/loud.jsonl")" -eq 5 ] \
  && [ "$(grep -c '"soundOn":false' "$WORK/file.jsonl")" -eq 5 ] \
  && pass "--sound and --no-sound override the Sound setting" || fail "sound override in a trace"
rm -f "$XDG_CONFIG_HOME/KX-ORB Rarerivude Screen Saver.ini"

# -h and --help print the usage, naming the sound switches, and open no
# dialog (there is no display here: a dialog would end with status 1).
for h in -h --help; do
  env -u DISPLAY "$SAVER" $h >"$WORK/out" 2>"$WORK/err"; rc=$?
  [ $rc -eq 0 ] && head -n1 "$WORK/out" | grep -q '^usage: kxorb-saver' && grep -q -- '--no-sound' "$WORK/out" \
    && [ ! -s "$WORK/err" ] && pass "$h prints the usage" || fail "$h: status $rc, $(head -n1 "$WORK/out") $(cat "$WORK/err")"
done

[ $FAILED -eq 0 ] && echo "all checks passed" || exit 1
