#!/usr/bin/env bash
# The frame bench (bench_frame) in processes of its own: where a process's
# buffers land in the cache moves its tick, so one process says little.
# Prints each process's ratios to the bare copy, then their median and range.
#
#   bench/frame.sh [-n PROCESSES]   (default 7)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
processes=7
if [ "${1:-}" = -n ]; then
  processes=$2
fi
bench=$here/../build/bench/bench_frame
[ -x "$bench" ] || { echo "frame.sh: build bench_frame first" >&2; exit 2; }
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
chmod 700 "$runtime"

# The ratio on line (LETTER) of the bench's output.
ratio_of() { awk -v l="($1)" 'index($0, l) == 1 { split($0, p, "= "); print p[2] + 0 }' <<<"$2"; }
frames="" ticks=""
for process in $(seq "$processes"); do
  out=$(QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$runtime "$bench")
  echo "process $process:"
  echo "$out"
  frames+=" $(ratio_of b "$out")"
  ticks+=" $(ratio_of c "$out")"
done

# Every process's ratio, then their median and range.
summary() {
  tr ' ' '\n' <<<"$1" | sed '/^$/d' | sort -g | awk -v all="${1# }" '{ v[NR] = $1 }
    END { printf "%s; median %.2f, range %.2f-%.2f", all, (v[int((NR + 1) / 2)] + v[int(NR / 2) + 1]) / 2, v[1], v[NR] }'
}
echo "over $processes processes"
echo "full frame / bare copy, each process: $(summary "$frames")"
echo "busy tick / bare copy, each process: $(summary "$ticks")"
