#!/usr/bin/env bash
# Derives the folder include graph of src/ from its #include "folder/..." lines and fails when a
# folder includes one its rules below do not allow, naming each such include (file:line).
# docs/architecture.md explains the layers.
#   scripts/include_graph.sh           check, and name the two-way folder pairs
#   scripts/include_graph.sh --graph   also print every edge with its number of includes
set -euo pipefail
cd "$(dirname "$0")/.."

graph=0
case "${1:-}" in
  "") ;;
  --graph) graph=1 ;;
  -h|--help) sed -n '2,6p' "$0"; exit 0 ;;
  *) echo "include_graph.sh: unknown option $1" >&2; exit 2 ;;
esac

# What each folder may include besides itself. The subfolders of platform are folders of their
# own: the engine (platform) includes none of them; game code reaches the platform services'
# interfaces (platform/services) and never the store, the desktop stand-ins or a back end.
declare -A ALLOW=(
  [platform]=""
  [platform/services]="platform"
  [platform/store]="platform"
  [platform/desktop]="platform platform/services platform/store"
  [platform/sdl]="platform platform/ttf"
  [platform/ttf]="platform"
  [rules]="platform"
  [poker]="platform"
  [art]="platform"
  [art/tools]="platform platform/ttf art"
  [economy]="platform platform/services rules poker services"
  [services]="platform platform/services economy"
  [lobby]="platform rules poker economy services"
  [table]="platform rules poker economy services keno"
  [keno]="platform rules economy services table table_view"
  [table_view]="platform rules poker economy services lobby table"
  [scenes]="platform rules poker art economy services lobby table keno table_view"
  [app]="platform platform/services platform/store platform/desktop platform/sdl platform/ttf rules poker art
         economy services lobby table keno table_view scenes"
)
# One space around every name, so that a name matches as " name ".
for f in "${!ALLOW[@]}"; do
  read -ra names <<<"${ALLOW[$f]//$'\n'/ }"
  ALLOW[$f]=" ${names[*]} "
done
# Longest first, so that a subfolder wins over its parent.
mapfile -t FOLDERS < <(printf '%s\n' "${!ALLOW[@]}" | awk '{ print length, $0 }' | sort -rn | cut -d' ' -f2-)

# Sets `folder` to the ruled folder holding a path under src/ ("" when none does).
folder_of() {
  folder=""
  local f
  for f in "${FOLDERS[@]}"; do
    if [[ $1 == "$f/"* ]]; then
      folder=$f
      return
    fi
  done
}

declare -A EDGES=()
fail=0
while IFS= read -r hit; do
  file=${hit%%:*}
  rest=${hit#*:}
  line=${rest%%:*}
  [[ ${rest#*:} =~ \"([^\"]*)\" ]] && target=${BASH_REMATCH[1]}
  folder_of "${file#src/}"
  from=$folder
  if [ -z "$from" ]; then
    echo "$file:$line: folder $(dirname "${file#src/}") has no rules in scripts/include_graph.sh"
    fail=1
    continue
  fi
  # A path under no ruled folder is a library's (nlohmann/json.hpp, SDL2/SDL.h).
  folder_of "$target"
  to=$folder
  [ -n "$to" ] && [ "$to" != "$from" ] || continue
  EDGES["$from -> $to"]=$((${EDGES["$from -> $to"]:-0} + 1))
  if [[ ${ALLOW[$from]} != *" $to "* ]]; then
    echo "$file:$line: $from may not include $to (#include \"$target\")"
    fail=1
  fi
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z_]+/' src \
           --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' --include='*.inc' | sort)

if [ $graph -eq 1 ]; then
  for e in "${!EDGES[@]}"; do echo "$e (${EDGES[$e]})"; done | sort
fi
pairs=""
for e in "${!EDGES[@]}"; do
  a=${e%% -> *} b=${e##* -> }
  [[ $a < $b ]] && [ -n "${EDGES["$b -> $a"]:-}" ] && pairs+=" $a<->$b"
done
echo "include graph: ${#EDGES[@]} folder edges; two-way pairs:${pairs:- none}"
if [ $fail -ne 0 ]; then
  echo "include graph: includes outside the rules above (scripts/include_graph.sh, docs/architecture.md)" >&2
fi
exit $fail
