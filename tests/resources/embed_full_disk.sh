#!/usr/bin/env bash
# The resource embedder on a disk that fills up: it must fail with a message
# and leave neither the output nor a short temporary file behind.
set -u
embed=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
head -c 200000 /dev/urandom >"$dir/big.bin"
# A file-size limit of 64 KiB stands in for the full disk: writes past it
# fail with EFBIG once the signal that would kill the process is ignored.
( ulimit -f 64; trap '' XFSZ; "$embed" "$dir/out.cpp" "BIG=$dir/big.bin" ) 2>"$dir/err"
status=$?
fail=0
if [ "$status" -eq 0 ]; then echo "FAIL: status 0 on a full disk"; fail=1; fi
if [ -e "$dir/out.cpp" ] || [ -e "$dir/out.cpp.tmp" ]; then echo "FAIL: a file was left behind"; ls -l "$dir"; fail=1; fi
if ! grep -q "cannot write" "$dir/err"; then echo "FAIL: no message"; cat "$dir/err"; fail=1; fi
# With room it writes the whole table.
"$embed" "$dir/out.cpp" "BIG=$dir/big.bin" || { echo "FAIL: status $? with room"; fail=1; }
grep -q "kEmbeddedResourceCount = 1;" "$dir/out.cpp" || { echo "FAIL: table incomplete"; fail=1; }
[ "$fail" -eq 0 ] && echo "embed_full_disk: passed"
exit "$fail"
