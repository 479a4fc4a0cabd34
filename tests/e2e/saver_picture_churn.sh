#!/usr/bin/env bash
# Pictures that vanish, become FIFOs or are damaged while the saver runs over
# their folder: each is passed over with one line on stderr naming it and
# why, no box appears, and the saver goes on drawing.
# Usage: saver_picture_churn.sh SAVER CURSOR_PROBE REGION_PROBE WRITE_TEST_JPEG
. "$(dirname "$0")/e2e_lib.sh"
WRITE_JPEG=$4
xvfb_start

# 600 pictures f000.jpg ... f599.jpg, all good but f413, which seed 162 draws
# first (frame 59, loaded at 68): the line it gives says the folder has been
# listed. Then every file is changed, by its number: n % 3 = 0 removed,
# 1 a FIFO, 2 overwritten with text. The seed's next draws, all files,
# (447, 257, 220, 87, 492, 11) come between frames 206 and 350, so each
# kind is met within six seconds.
SEED=162
PICS=$WORK/pics
mkdir -p "$PICS"
"$WRITE_JPEG" "$PICS/good.jpg" 300 200 || fail "cannot write the picture"
for i in $(seq -w 0 599); do cp "$PICS/good.jpg" "$PICS/f$i.jpg"; done
rm "$PICS/good.jpg"
printf 'not a picture' >"$PICS/f413.jpg"
printf '[Misc]\nDelay=5\nUsePics=1\nPicture Directory=%s\n' "$PICS" \
  >"$XDG_CONFIG_HOME/KX-ORB Rarerivude Screen Saver.ini"

reason_of() {  # reason_of NUMBER: the skip's reason for file fNUMBER after the change
  case $(( 10#$1 % 3 )) in
    0) echo "Cannot open: No such file or directory" ;;
    1) echo "Not a regular file" ;;
    2) echo "Not a JPEG file: starts with 0x64 0x61" ;;
  esac
}

# The part of the screen below the countdown line: the scene alone.
scene_shot() {
  import -window root -crop 1024x640+0+128 "$WORK/$1.png" 2>/dev/null
  md5sum <"$WORK/$1.png" | cut -d' ' -f1
}

if start_saver /s --seed $SEED; then
  listed=
  for _ in $(seq 200); do
    grep -q "^kxorb-saver: picture skipped: $PICS/f413.jpg: " "$WORK/saver.err" && { listed=1; break; }
    sleep 0.02
  done
  if [ -n "$listed" ]; then
    pass "the first draw was passed over: $(head -n 1 "$WORK/saver.err")"
    gone=() fifos=() damaged=()
    for i in $(seq -w 0 599); do
      case $(( 10#$i % 3 )) in
        0) gone+=("$PICS/f$i.jpg") ;;
        1) fifos+=("$PICS/f$i.jpg") ;;
        2) damaged+=("$PICS/f$i.jpg") ;;
      esac
    done
    rm -f "${gone[@]}" "${fifos[@]}"
    mkfifo "${fifos[@]}"
    for f in "${damaged[@]}"; do printf 'damaged' >"$f"; done
  else
    fail "f413 was never reported; stderr: $(head -c 300 "$WORK/saver.err")"
  fi

  shots=()
  for t in 1 2 3; do
    sleep 1.5
    shots+=("$(scene_shot shot$t)")
  done
  sleep 1
  [ "${shots[0]}" != "${shots[1]}" ] && [ "${shots[1]}" != "${shots[2]}" ] \
    && pass "the scene goes on changing (three screenshots 1.5 s apart differ)" \
    || fail "the screen stood still: ${shots[*]}"
  windows=$(xdotool search --onlyvisible --pid $SAVER_PID 2>/dev/null | wc -l)
  boxes=$(xdotool search --onlyvisible --name 'KXORBUSS|Error' 2>/dev/null | wc -l)
  [ "$windows" -eq 1 ] && [ "$boxes" -eq 0 ] && pass "no box: one window, the saver's" \
    || fail "$windows windows of the saver, $boxes error boxes"
  kill -0 $SAVER_PID 2>/dev/null && pass "still running" || fail "the saver ended"

  # Every line names a changed file and the reason its change gives.
  bad=0 kinds=
  while IFS= read -r line; do
    case $line in
      "kxorb-saver: picture skipped: $PICS/f413.jpg: Not a JPEG file: starts with 0x6e 0x6f") continue ;;
      "kxorb-saver: picture skipped: $PICS/f"[0-9][0-9][0-9]".jpg: "*) ;;
      *) echo "  unexpected line: $line"; bad=1; continue ;;
    esac
    rest=${line#"kxorb-saver: picture skipped: $PICS/f"}
    n=${rest%%.jpg*}
    if [ "${rest#*.jpg: }" = "$(reason_of "$n")" ]; then
      kinds="$kinds $(( 10#$n % 3 ))"
    else
      echo "  wrong reason: $line"; bad=1
    fi
  done <"$WORK/saver.err"
  echo "  stderr:"; sed 's/^/    /' "$WORK/saver.err"
  [ $bad -eq 0 ] && pass "every line names its file and why" || fail "stderr lines above"
  for kind in 0 1 2; do
    case " $kinds " in
      *" $kind "*) pass "met: $(reason_of $kind)" ;;
      *) fail "no file of the kind '$(reason_of $kind)' was reported" ;;
    esac
  done

  xdotool key a
  ends_within 2 && pass "a key still ends it, status 0" || fail "the key did not end it"
else
  fail "no saver window"
fi
stop_saver
finish
