#!/usr/bin/env bash
# How long a cold build takes, and how much of it third-party headers cost.
#
#   bench/build_times.sh [-j N] [-p PRESET] [-c CPUS] [-D VAR=VALUE]... [COMMIT]
#
# Exports COMMIT (default HEAD) into a fresh folder, configures PRESET (default asan) with ccache
# off (and the -D settings, e.g. -D GLOAM_UNITY=ON) and builds everything at -j N (default 2),
# pinned to CPUS when given (taskset -c CPUS).
# Prints the build's wall time and CPU time (user+sys of every compiler and linker it waited for),
# then, from the compilers' own dependency files, how many translation units include
# nlohmann/json (the full library, and its forward declarations alone), glm and the headers of
# a small game file (with the precompiled header on, its headers count once, as the header, and
# the dependency files no longer show what it holds). Compare two commits in one sitting: the
# machine's load moves these figures.
set -euo pipefail

jobs=2 preset=asan cpus= settings=()
while getopts "j:p:c:D:" opt; do
  case $opt in
    j) jobs=$OPTARG ;;
    p) preset=$OPTARG ;;
    c) cpus=$OPTARG ;;
    D) settings+=("-D$OPTARG") ;;
    *) echo "usage: $0 [-j N] [-p PRESET] [-c CPUS] [-D VAR=VALUE]... [COMMIT]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
commit=${1:-HEAD}

root=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
sha=$(git -C "$root" rev-parse --short "$commit")
work=$(mktemp -d "${TMPDIR:-/tmp}/gloam-build-times.XXXXXX")
trap 'rm -rf "$work"' EXIT
git -C "$root" archive "$sha" | tar -x -C "$work"

export CCACHE_DISABLE=1
pin=()
[[ -n $cpus ]] && pin=(taskset -c "$cpus")
(cd "$work" && cmake --preset "$preset" "${settings[@]}" >/dev/null)
/usr/bin/time -f "%e %U %S" -o "$work/time.txt" \
  "${pin[@]}" cmake --build "$work/build/$preset" -j "$jobs" >"$work/build.log" 2>&1 ||
  { tail -30 "$work/build.log"; exit 1; }
read -r wall user sys <"$work/time.txt"

deps=$(find "$work/build/$preset" -name '*.o.d')
units=$(wc -l <<<"$deps")
count() { xargs grep -l -- "$1" <<<"$deps" | wc -l; }
small=$(grep -l 'game/movement/FollowCamera.cpp' $deps | head -1)
headers=$(tr ' \\' '\n\n' <"$small" | grep -v -e '^$' -e ':$' -e '\.cpp$' | sort -u | wc -l)

printf 'commit %s, preset %s, -j %s%s %s\n' "$sha" "$preset" "$jobs" "${cpus:+, cpus $cpus}" "${settings[*]}"
printf 'wall %.0f s, cpu %.0f s (user %.0f, sys %.0f)\n' "$wall" "$(awk "BEGIN{print $user+$sys}")" "$user" "$sys"
printf 'translation units %d: nlohmann/json.hpp %d, json_fwd.hpp only %d, glm %d\n' "$units" \
  "$(count nlohmann/json.hpp)" "$(xargs grep -L -- nlohmann/json.hpp <<<"$deps" | xargs -r grep -l -- nlohmann/json_fwd.hpp | wc -l)" \
  "$(count /glm/)"
printf 'headers opened by game/movement/FollowCamera.cpp: %d\n' "$headers"
