#!/usr/bin/env bash
# Compares `faltrix-cli stats` with admesh on generated STL files in one run: 10 M and 1 M
# triangles binary, 2 M triangles ASCII; then the viewer's first frame of the 10 M and 1 M files
# with fstl's, timed from outside on an Xvfb screen (bench/first_frame.py). Runs alternate
# between the two programs, so that the load of a shared machine hits both alike; the tables
# show medians, their ratio and peak memory.
#
# usage: bench/compare_peers.sh [BUILD_DIR] [RUNS]   (files are kept in $FALTRIX_BENCH_DIR,
#        /tmp/faltrix-bench by default)
set -euo pipefail

build=${1:-build}
runs=${2:-3}
data=${FALTRIX_BENCH_DIR:-/tmp/faltrix-bench}
cli=$build/bin/faltrix-cli
make_model=$build/bin/faltrix_make_model

viewer=$build/bin/faltrix
for program in "$cli" "$make_model" "$viewer"; do
  [[ -x $program ]] || { echo "missing $program: build the project first (make bench)" >&2; exit 1; }
done
missing=()
command -v admesh > /dev/null || missing+=(admesh)
command -v fstl > /dev/null || missing+=(fstl)
command -v Xvfb > /dev/null || missing+=(xvfb)
command -v xwd > /dev/null || missing+=(x11-apps)
command -v python3 > /dev/null || missing+=(python3)
[[ -x /usr/bin/time ]] || missing+=(time)
if ((${#missing[@]})); then
  apt-get install -y "${missing[@]}" > /dev/null
fi

mkdir -p "$data"
model() {  # model FORMAT TRIANGLES NAME
  [[ -s $data/$3 ]] || "$make_model" "$1" "$2" "$data/$3"
  cat "$data/$3" > /dev/null  # into the page cache, as the figures assume
}
model binary 10000000 torus_10m.stl
model binary 1000000 torus_1m.stl
model ascii 2000000 torus_2m_ascii.stl

# measure PROGRAM ARGS... : prints "seconds peak-KiB" of one run.
measure() {
  /usr/bin/time -f "%e %M" -o "$data/time.txt" "$@" > /dev/null 2> /dev/null
  cat "$data/time.txt"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# row NAME PEER: the medians of $data/faltrix.txt and $data/PEER.txt ("seconds peak-KiB" lines).
row() {
  local ours theirs ourPeak theirPeak
  ours=$(cut -d' ' -f1 "$data/faltrix.txt" | median)
  theirs=$(cut -d' ' -f1 "$data/$2.txt" | median)
  ourPeak=$(cut -d' ' -f2 "$data/faltrix.txt" | sort -n | tail -1)
  theirPeak=$(cut -d' ' -f2 "$data/$2.txt" | sort -n | tail -1)
  printf '%-22s %12s %12s %8.2f %14d %14d\n' "$1" "$ours" "$theirs" \
    "$(awk -v a="$ours" -v b="$theirs" 'BEGIN { print a / b }')" $((ourPeak / 1024)) $((theirPeak / 1024))
}

printf '%-22s %12s %12s %8s %14s %14s\n' file faltrix-s admesh-s ratio faltrix-MiB admesh-MiB
for name in torus_10m.stl torus_1m.stl torus_2m_ascii.stl; do
  file=$data/$name
  : > "$data/faltrix.txt"
  : > "$data/admesh.txt"
  for ((i = 0; i < runs; ++i)); do
    measure "$cli" stats "$file" >> "$data/faltrix.txt"
    measure admesh "$file" >> "$data/admesh.txt"
  done
  row "$name" admesh
done

# The viewers get a screen of their own and a fresh home, so that no saved window placement or
# other window changes the picture. The screen is small, so that fstl's window fills most of it.
display=:$((100 + RANDOM % 400))
Xvfb "$display" -screen 0 640x480x24 -br -nolisten tcp > /dev/null 2>&1 &
xvfb=$!
home=$(mktemp -d)
trap 'kill $xvfb; rm -rf "$home"' EXIT
sleep 1
frame() { HOME=$home XDG_CONFIG_HOME=$home/.config python3 "$(dirname "$0")/first_frame.py" "$display" 300 "$@"; }

echo
printf '%-22s %12s %12s %8s %14s %14s\n' "first frame" faltrix-s fstl-s ratio faltrix-MiB fstl-MiB
for name in torus_10m.stl torus_1m.stl; do
  file=$data/$name
  : > "$data/faltrix.txt"
  : > "$data/fstl.txt"
  for ((i = 0; i < runs; ++i)); do
    frame "$viewer" "$file" >> "$data/faltrix.txt"
    frame fstl "$file" >> "$data/fstl.txt"
  done
  row "$name" fstl
done
