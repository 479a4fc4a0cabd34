#!/usr/bin/env bash
# The include check over small trees that each break one rule: every one must
# be caught, with the file named, and a tree that keeps the rules must pass.
# Usage: tests/tree/include_rules_test.sh CHECK_SCRIPT
set -uo pipefail
check=${1:?usage: include_rules_test.sh CHECK_SCRIPT}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A tree that keeps the rules: each folder includes what it may.
clean_tree() {
  local dir=$1
  mkdir -p "$dir"/{shell,dialog,config,models,director,pictures,platform,countdown,resources}
  printf '#include "dialog/settings_dialog.h"\n#include "models/scene_stage.h"\n' >"$dir/shell/main.cpp"
  printf '#include "config/settings.h"\n#include "models/materials.h"\n' >"$dir/dialog/preview_drawing.cpp"
  printf '#include "config/settings.h"\n#include <string>\n' >"$dir/config/settings_file.cpp"
  printf '#include <GL/gl.h>\n#include "director/scene_state.h"\n' >"$dir/models/robot_model.cpp"
  printf '#include "countdown/countdown.h"\n#include <vector>\n' >"$dir/director/scene_director.cpp"
  printf '#include <EGL/egl.h>\nvoid Up() { eglInitialize(d, 0, 0); eglCreateContext(d, c, 0, 0); }\n' \
    >"$dir/platform/egl_display.cpp"
  printf '#include "shell/headless_run.h"\n' >"$dir/shell/headless_runs.cpp"
  printf '#include "shell/headless_run.h"\n' >"$dir/shell/record_run.cpp"
}

# name | file to write | its line | what the check must say
cases=(
  "config includes models|config/settings_file.cpp|#include \"models/materials.h\"|config/ may not include models/"
  "models reaches up to the dialog|models/robot_model.cpp|#include \"dialog/preview_state.h\"|models/ may not include dialog/"
  "pictures reaches up to the director|pictures/picture_library.h|#  include \"director/scene_state.h\"|pictures/ may not include director/"
  "director includes a GL header|director/picture_choice.cpp|#include <GL/gl.h>|director/ includes a GL"
  "director includes an EGL header|director/scene_director.h|#include <EGL/egl.h>|director/ includes a GL"
  "countdown includes anything of ours|countdown/local_time.h|#include \"platform/local_clock.h\"|countdown/ may not include platform/"
  "the trace run includes the recorder|shell/headless_runs.cpp|#include \"shell/record_run.h\"|the trace run includes the recorder"
  "the recorder includes the trace run|shell/record_run.h|#include \"shell/headless_runs.h\"|the recorder includes the trace run"
  "EGL brought up in models|models/scene_stage.cpp|    eglInitialize(display, &major, &minor);|EGL brought up outside platform/"
  "an EGL context made in shell|shell/saver_window.cpp|EGLContext c = eglCreateContext (d, cfg, 0, 0);|EGL brought up outside platform/"
  "an EGL display in a test|tests/support/gl_test_context.cpp|if (!eglInitialize(d, 0, 0)) return;|EGL brought up outside platform/"
)

clean_tree "$work/clean"
if ! out=$(bash "$check" "$work/clean"); then
  echo "FAIL: a tree that keeps the rules was refused:"; echo "$out"; failures=1
fi

n=0
for entry in "${cases[@]}"; do
  IFS='|' read -r name file line expected <<<"$entry"
  n=$((n + 1))
  tree="$work/case$n"
  clean_tree "$tree"
  mkdir -p "$(dirname "$tree/$file")"
  printf '%s\n' "$line" >>"$tree/$file"
  out=$(bash "$check" "$tree"); status=$?
  if [ $status -ne 1 ] || ! grep -qF "$file" <<<"$out" || ! grep -qF "$expected" <<<"$out"; then
    echo "FAIL: $name: status $status, said:"; echo "$out"; failures=1
  fi
done

[ $failures -eq 0 ] && echo "include check: the clean tree passes, ${#cases[@]} broken trees caught"
exit $failures
