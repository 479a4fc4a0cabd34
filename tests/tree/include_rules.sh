#!/usr/bin/env bash
# Checks the source tree's includes against its layering: each folder
# includes only the folders below it, the scene's step stays free of GL, the
# settings know nothing of what draws them, the two runs without a window
# stand apart, and only platform/ brings up EGL. Prints one line per broken
# rule and exits 1 when there is any.
# Usage: tests/tree/include_rules.sh SOURCE_ROOT
set -uo pipefail
root=${1:?usage: include_rules.sh SOURCE_ROOT}
cd "$root" || exit 2

# The folders each folder may include besides its own (docs/design.md's table).
declare -A allowed=(
  [shell]="config dialog director models pictures countdown platform"
  [dialog]="config models pictures resources platform"
  [models]="director pictures config platform"
  [director]="countdown config pictures"
  [pictures]="resources"
  [platform]="resources countdown"
  [config]=""
  [countdown]=""
  [resources]=""
)

broken=0
say() { echo "include rule: $*"; broken=1; }

sources() { find "$@" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.c' -o -name '*.inc' \) 2>/dev/null | sort; }

for folder in "${!allowed[@]}"; do
  [ -d "$folder" ] || continue
  while IFS= read -r file; do
    # "#include "other/..."" lines: FILE:LINE:other
    while IFS=: read -r line other; do
      [ "$other" = "$folder" ] && continue
      [[ " ${allowed[$folder]} " == *" $other "* ]] && continue
      if [ -n "${allowed[$other]+known}" ]; then
        say "$file:$line: $folder/ may not include $other/"
      fi
    done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z_]+/' "$file" |
             sed -E 's/^([0-9]+):.*"([a-z_]+)\/.*/\1:\2/')
  done < <(sources "$folder")
done

# The frame step is steppable without a display: no GL, EGL or window system.
while IFS= read -r hit; do
  say "$hit: director/ includes a GL or window-system header"
done < <(sources director | xargs -r grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(GL|EGL|GLES[0-9]*|KHR|FL|X11|wayland-)' /dev/null)

# The trace run and the recorder share the headless run, never each other.
while IFS= read -r hit; do
  say "$hit: the trace run includes the recorder"
done < <(sources shell | grep -E '/headless_runs\.(h|cpp)$' | xargs -r grep -nE '#[[:space:]]*include[[:space:]]*"shell/record_run\.h"' /dev/null)
while IFS= read -r hit; do
  say "$hit: the recorder includes the trace run"
done < <(sources shell | grep -E '/record_run\.(h|cpp)$' | xargs -r grep -nE '#[[:space:]]*include[[:space:]]*"shell/headless_runs\.h"' /dev/null)

# One EGL bring-up, in platform/: nothing else in the program or its tests
# makes a display or a context of its own. (bench/ holds peers and probes that
# stand outside the program on purpose.)
others=()
for folder in "${!allowed[@]}" tests; do
  [ "$folder" = platform ] || [ ! -d "$folder" ] || others+=("$folder")
done
while IFS= read -r hit; do
  say "$hit: EGL brought up outside platform/"
done < <(sources "${others[@]}" | grep -v '^tests/tree/' |
         xargs -r grep -nE '\begl(Initialize|CreateContext)[[:space:]]*\(' /dev/null)

exit $broken
