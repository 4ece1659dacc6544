#!/usr/bin/env bash
# Which headers each translation unit opens, without building: every compile command of the asan
# preset (precompiled header off, so the counts show what each file includes) is run as a
# dependency listing only.
#
#   bench/header_counts.sh [COMMIT]
#
# Prints how many translation units include nlohmann/json (the full library, and its forward
# declarations alone) and glm, the average number of headers a unit opens, and the headers of a
# small game file. Cheap (preprocessing only) and independent of the machine's load.
set -euo pipefail

commit=${1:-HEAD}
root=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
sha=$(git -C "$root" rev-parse --short "$commit")
work=$(mktemp -d "${TMPDIR:-/tmp}/gloam-header-counts.XXXXXX")
trap 'rm -rf "$work"' EXIT
git -C "$root" archive "$sha" | tar -x -C "$work"
(cd "$work" && CCACHE_DISABLE=1 cmake --preset asan -DGLOAM_PCH=OFF >/dev/null)

mkdir "$work/deps"
python3 - "$work/build/asan/compile_commands.json" "$work/deps" <<'PY'
import json, shlex, subprocess, sys, os
from concurrent.futures import ThreadPoolExecutor
entries = json.load(open(sys.argv[1]))
def deps(i_entry):
    i, e = i_entry
    args = shlex.split(e["command"])
    args = [a for a in args if a not in ("ccache", "env") and not a.startswith("CCACHE_")]
    if "-o" in args:
        k = args.index("-o")
        del args[k:k + 2]
    out = os.path.join(sys.argv[2], "%d.d" % i)
    subprocess.run(args + ["-M", "-MF", out, "-o", "/dev/null"], cwd=e["directory"], check=True)
with ThreadPoolExecutor(os.cpu_count() // 4 or 1) as pool:
    list(pool.map(deps, enumerate(entries)))
PY

deps=$(find "$work/deps" -name '*.d')
units=$(wc -l <<<"$deps")
count() { xargs grep -l -- "$1" <<<"$deps" | wc -l; }
headers() { tr ' \\' '\n\n' <"$1" | grep -v -e '^$' -e ':$' -e '\.cpp$' | sort -u | wc -l; }
total=0
for d in $deps; do total=$((total + $(headers "$d"))); done
small=$(grep -l 'game/movement/FollowCamera.cpp' $deps | head -1)

printf 'commit %s: translation units %d\n' "$sha" "$units"
printf 'nlohmann/json.hpp %d, json_fwd.hpp only %d, glm %d\n' "$(count nlohmann/json.hpp)" \
  "$(xargs grep -L -- nlohmann/json.hpp <<<"$deps" | xargs -r grep -l -- nlohmann/json_fwd.hpp | wc -l)" \
  "$(count /glm/)"
printf 'headers a unit opens, on average: %d\n' "$((total / units))"
printf 'headers opened by game/movement/FollowCamera.cpp: %d\n' "$(headers "$small")"
