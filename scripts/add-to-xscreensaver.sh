#!/usr/bin/env bash
# Adds the saver to XScreenSaver's list of display modes in ~/.xscreensaver.
# Usage: add-to-xscreensaver.sh [--select]
#   --select  also make it the one display mode that runs (mode "one"), which
#             xsecurelock's saver_xscreensaver follows too
#
# Without ~/.xscreensaver the file is made from XScreenSaver's own defaults
# (the programs list of /etc/X11/app-defaults/XScreenSaver, which
# xscreensaver-settings starts from too), so the other display modes stay.
# An existing file is copied to ~/.xscreensaver.bak-DATE before it changes,
# and running the script again changes nothing. A symlinked ~/.xscreensaver
# is written through to the file it leads to, and the file keeps its mode.
set -euo pipefail

# The name xscreensaver-settings lists: without a quoted name first it names
# the entry after the program ("Kxorb-saver").
name='KX:ORB Rarerivude'
entry="GL: \"$name\" kxorb-saver --root"
defaults=/etc/X11/app-defaults/XScreenSaver
file=$HOME/.xscreensaver
select=false
case "${1:-}" in
  "") ;;
  --select) select=true ;;
  -h|--help) sed -n '2,5s/^# \{0,1\}//p' "$0"; exit 0 ;;
  *) echo "add-to-xscreensaver.sh: unknown option \"$1\" (only --select)" >&2; exit 2 ;;
esac

say() { echo "add-to-xscreensaver.sh: $*"; }

# Where the text goes: the file a symlinked ~/.xscreensaver leads to, so that
# the link (into a dotfiles repository, say) stays a link.
target=$file
if [ -L "$file" ]; then
  target=$(readlink -f -- "$file") || target=
  if [ -z "$target" ] || [ -d "$target" ]; then
    echo "add-to-xscreensaver.sh: $file is a link that leads to no file it can write" >&2
    exit 1
  fi
fi

# The lines of the programs resource in a resource file (the first line
# starts with "programs:" or "*programs:", and the value goes on while a line
# ends in a backslash), with the resource name as "programs:".
programs_block() {
  awk '
    !inside && /^\*?programs:/ { inside = 1; sub(/^\*/, "") }
    inside { print; if ($0 !~ /\\$/) exit }
  ' "$1"
}

# The programs block with our entry as its last entry.
append_entry() {
  awk -v entry="$entry" '
    { lines[++n] = $0 }
    END {
      last = lines[n]
      ours = "\t\t\t\t" entry "\t\t\t    \\n"
      for (i = 1; i < n; i++) print lines[i]
      if (last ~ /^[ \t]*$/) {              # the value ended on "\n\" and a blank line
        print ours "\\"; print last
      } else if (last ~ /^programs:[ \t]*$/) {  # an empty list
        print last "\\"; print ours
      } else if (last ~ /\\n[ \t]*$/) {     # the last entry ends in "\n"
        print last "\\"; print ours
      } else {
        print last "\\n\\"; print ours
      }
    }'
}

# How many entries stand before ours in a programs block: XScreenSaver's
# "selected" counts the list's entries from 0, disabled ones too.
entry_index() {
  awk -v entry="$entry" '
    { line = $0; sub(/^programs:/, "", line); sub(/\\$/, "", line); value = value line }
    END {
      count = split(value, parts, /\\n/)
      index_ = 0
      for (i = 1; i <= count; i++) {
        e = parts[i]; gsub(/^[ \t]+|[ \t]+$/, "", e)
        if (e == "") continue
        if (runs_saver(e)) { print index_; exit }
        index_++
      }
      print -1
    }
    # An entry that runs the saver, enabled or not: [-] [VISUAL:] ["name"] kxorb-saver ...
    function runs_saver(e) {
      sub(/^-[ \t]*/, "", e)
      if (match(e, /^[^" \t]*:[ \t]*/)) e = substr(e, RLENGTH + 1)
      if (match(e, /^"[^"]*"[ \t]*/)) e = substr(e, RLENGTH + 1)
      return e ~ /^([^ \t]*\/)?kxorb-saver([ \t]|$)/
    }'
}

# Sets "name:<tab>value" in the file's text on stdin, replacing the line where
# it stands (either spelling, "name:" or "*name:", kept as it was) or adding
# it at the end.
set_resource() {
  awk -v name="$1" -v value="$2" '
    !done && $0 ~ "^\\*?" name ":" { print (/^\*/ ? "*" : "") name ":\t\t" value; done = 1; next }
    { print }
    END { if (!done) print name ":\t\t" value }'
}

tmp=$(mktemp "$target.new.XXXXXX")
trap 'rm -f "$tmp" "$tmp".*' EXIT

if [ -e "$target" ]; then
  cp -p -- "$target" "$tmp"
  created=false
else
  created=true
  # A new file gets the mode the user's umask gives new files.
  chmod "$(printf '%o' $(( 0666 & ~$(umask) )))" "$tmp"
  {
    echo "# XScreenSaver Preferences File"
    echo "# Made by kxorb-saver's add-to-xscreensaver.sh from $defaults;"
    echo "# xscreensaver-settings reads and rewrites it as its own."
  } >"$tmp"
fi

# Blocks go through files: a block may end in a blank line, which a shell
# variable would drop.
programs_block "$tmp" >"$tmp.block"
changed=true
if [ ! -s "$tmp.block" ]; then
  # No list of our own yet: start from XScreenSaver's, so that nothing the
  # user had is lost when ours is merged over it.
  if [ -r "$defaults" ]; then
    programs_block "$defaults" >"$tmp.block"
  else
    say "no $defaults (XScreenSaver is not installed): the list has only the saver"
  fi
  [ -s "$tmp.block" ] || echo 'programs:' >"$tmp.block"
  { echo; append_entry <"$tmp.block"; } >>"$tmp"
elif [ "$(entry_index <"$tmp.block")" -ge 0 ]; then
  changed=false
else
  # Replace the block where it stands, in the spelling it had.
  append_entry <"$tmp.block" >"$tmp.newblock"
  awk -v newblock="$tmp.newblock" '
    !inside && !done && /^\*?programs:/ { inside = 1; star = /^\*/ }
    inside {
      if ($0 !~ /\\$/) {
        first = 1
        while ((getline line < newblock) > 0) { print (first && star ? "*" : "") line; first = 0 }
        inside = 0; done = 1
      }
      next
    }
    { print }' "$tmp" >"$tmp.2"
  cat "$tmp.2" >"$tmp"
fi

if $select; then
  programs_block "$tmp" >"$tmp.block"
  index=$(entry_index <"$tmp.block")
  set_resource mode one <"$tmp" | set_resource selected "$index" >"$tmp.2"
  cat "$tmp.2" >"$tmp"
fi

if cmp -s "$tmp" "$target" 2>/dev/null; then
  say "$file already runs the saver; nothing changed"
  exit 0
fi
if ! $created; then
  backup=$file.bak-$(date +%Y%m%d-%H%M%S)
  cp -p -- "$target" "$backup"
  say "kept the old file as $backup"
fi
mv -- "$tmp" "$target"
where=$file
[ "$target" = "$file" ] || where="$file (the link's file $target)"
if $changed; then say "added \"$name\" to the programs list of $where"; fi
if $select; then say "XScreenSaver now runs only \"$name\" (mode one, selected $index)"; fi
if ! $select && $changed; then say "choose \"$name\" in xscreensaver-settings, or run again with --select"; fi
