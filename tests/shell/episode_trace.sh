#!/usr/bin/env bash
# The two episodes asked for with --episode, read from the trace as a user
# would: each runs through its stages in order with the lengths the episode
# rules give, shows no picture meanwhile, and ends with the scene starting
# over; the rival stays where it stopped.
set -u
SAVER=$1
WORK=$(mktemp -d /tmp/kxorb-episode.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
export XDG_CONFIG_HOME=$WORK/config SDL_AUDIODRIVER=dummy
mkdir -p "$XDG_CONFIG_HOME"
FAILED=0
fail() { echo "FAIL: $*"; FAILED=1; }
pass() { echo "ok: $*"; }

# The values of a top-level key, one line per frame.
values() { grep -o "\"$1\":[^,}]*" "$2" | cut -d: -f2; }
# "stage:frames" for each run of equal values of the key.
runs() { values "$1" "$2" | uniq -c | awk '{printf "%s:%s ", $2, $1}'; }
# The frames of a run of the key at a value (the first such run).
run_length() { runs "$1" "$2" | tr ' ' '\n' | awk -F: -v v="$3" '$1 == v { print $2; exit }'; }

clock="2026-06-01 12:00:00.00"
"$SAVER" --trace "$WORK/g.jsonl" --episode gunner --frames 3000 --seed 7 --clock "$clock" || fail "gunner trace run"
"$SAVER" --trace "$WORK/r.jsonl" --episode rival --frames 3000 --seed 7 --clock "$clock" || fail "rival trace run"

# Gunner episode: stage 8 ends in the frame it is reached, by resetScene.
stages=$(values gunnerStage "$WORK/g.jsonl" | uniq | head -9 | tr '\n' ' ')
[ "$stages" = "0 1 2 3 4 5 6 7 0 " ] && pass "gunner stages in order" || fail "gunner stages: $stages"
# Stage 2: a turn of 180 degrees by 5, and the frame that sees it done;
# stage 3: from -1.01 by 0.0125 until within 2 of -4.0; stage 5: lift by 0.1
# to past 3.0 and the frame that stops it; stage 7: until within 2 of -6.0.
for expect in 2:37 3:80 5:32 7:240; do
  got=$(run_length gunnerStage "$WORK/g.jsonl" "${expect%%:*}")
  [ "$got" = "${expect##*:}" ] && pass "gunner stage ${expect%%:*} lasts ${expect##*:} frames" \
    || fail "gunner stage ${expect%%:*}: $got frames"
done
# While the episode runs: no picture state (1 to 3, 5 to 8), and the tube
# comes down by 0.025 a frame from stage 4 on.
awk '/"gunnerEpisode":true/ && /"sceneState":[1235678],/ { bad = 1 } END { exit bad }' "$WORK/g.jsonl" \
  && pass "no picture during the gunner episode" || fail "a picture state during the gunner episode"
grep -o '"gunnerStage":5,"hoistDrop":[^,]*' "$WORK/g.jsonl" | cut -d: -f3 \
  | awk 'NR == 1 { seen = 1 } $1 < 1 { low = 1 } END { exit !(seen && !low) }' \
  && pass "tube fully down through stage 5" || fail "hoistDrop in stage 5"
# The frame after stage 7: the scene starts over, the robot walking in.
after=$(grep -m1 -n '"gunnerStage":7' "$WORK/g.jsonl" | cut -d: -f1)
reset=$(awk -v from="$after" 'NR > from && /"gunnerStage":0,/ { print; exit }' "$WORK/g.jsonl")
echo "$reset" | grep -q '"sceneState":4,' && echo "$reset" | grep -q '"walkOffset":-2,"walkingIn":true' \
  && echo "$reset" | grep -q '"gunnerEpisode":false' && echo "$reset" | grep -q '"stunned":false' \
  && pass "gunner episode ends with resetScene" || fail "after the gunner episode: ${reset:0:200}"

# Rival episode: stage 7 passes within the frame it is reached.
stages=$(values rivalStage "$WORK/r.jsonl" | uniq | head -10 | tr '\n' ' ')
[ "$stages" = "0 1 2 3 6 8 9 10 11 0 " ] && pass "rival stages in order" || fail "rival stages: $stages"
# Stage 1: from -6.5 to -1.5 by 0.025 (the first step in the frame it
# starts); 2: the step to -0.9; 3: the stroke, 6 frames and the cut;
# 9: to 0 by 0.025; 11: to 3.0 by 0.025.
for expect in 1:199 2:25 3:7 9:37 11:120; do
  got=$(run_length rivalStage "$WORK/r.jsonl" "${expect%%:*}")
  [ "$got" = "${expect##*:}" ] && pass "rival stage ${expect%%:*} lasts ${expect##*:} frames" \
    || fail "rival stage ${expect%%:*}: $got frames"
done
awk '/"rivalEpisode":true/ && /"sceneState":[1235678],/ { bad = 1 } END { exit bad }' "$WORK/r.jsonl" \
  && pass "no picture during the rival episode" || fail "a picture state during the rival episode"
grep '"rivalEpisode":true' "$WORK/r.jsonl" | grep -v -q '"CurrentPicture":999,' \
  && fail "the face is not the picture during the rival episode" || pass "the rival's face is the picture"
for cue in CUT CLUNK SABREOFF; do
  n=$(grep '"rivalEpisode":true' "$WORK/r.jsonl" | grep -c "\"cues\":\[[^]]*\"$cue\"")
  [ "$n" = 1 ] && pass "\"$cue\" once" || fail "\"$cue\" $n times"
done
after=$(grep -m1 -n '"rivalStage":11' "$WORK/r.jsonl" | cut -d: -f1)
reset=$(awk -v from="$after" 'NR > from && /"rivalStage":0,/ { print; exit }' "$WORK/r.jsonl")
echo "$reset" | grep -q '"sceneState":4,' && echo "$reset" | grep -q '"walkOffset":-2,"walkingIn":true' \
  && echo "$reset" | grep -q '"duelFacing":0' && echo "$reset" | grep -q '"rivalEpisode":false' \
  && pass "rival episode ends with resetScene" || fail "after the rival episode: ${reset:0:200}"
tail -n1 "$WORK/r.jsonl" | grep -o '"rival":{[^}]*}' | grep -q '"placeAngle":25,.*"distance":3,' \
  && pass "the rival stays at 3.0 on the 25-degree line" || fail "rival at the end: $(tail -n1 "$WORK/r.jsonl" | grep -o '"rival":{[^}]*}')"

# A bad episode name is a usage error.
"$SAVER" --trace "$WORK/x" --episode duel >/dev/null 2>"$WORK/err"; rc=$?
[ $rc -eq 2 ] && head -n1 "$WORK/err" | grep -q -- '--episode' && pass "refused --episode duel" \
  || fail "--episode duel: status $rc, $(head -n1 "$WORK/err")"

[ $FAILED -eq 0 ] && echo "all checks passed" || exit 1
