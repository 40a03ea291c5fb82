#!/usr/bin/env bash
# Keeps the dependencies pointing one way, from the game down to shared/: the game
# reaches the operating system only through src/platform/'s interfaces, each
# system's folder there sees no other system's, the items see neither the window
# nor the pads, and the platform and shared/ see nothing above them. Beside it,
# tests/: each test folder takes its own files and those of tests/support, never
# another test folder's, by #include or by its CMake.
#   usage: check-layers.sh SRC_DIR
set -euo pipefail
src=$1
tests=$(cd "$src/../tests" && pwd)
faults=0

fault() {
  echo "$1" >&2
  faults=$((faults + 1))
}

# Every include of the files under the given folders, as "file:line:#include x".
includes() {
  grep -rnE '^\s*#\s*include' "$@" --include='*.h' --include='*.cpp' --include='*.in' || true
}

# The game's own code takes C++'s headers (no .h) and SDL's, and nothing else
# from outside: a system header there would tie it to one system.
while IFS= read -r line; do
  header=$(sed -E 's/.*#\s*include\s*<([^>]+)>.*/\1/' <<<"$line")
  [[ $header == SDL*.h || $header != *.h ]] || fault "system header outside src/platform: $line"
done < <(includes "$src"/game "$src"/items "$src"/sound "$src"/shared "$src"/formats "$src"/assets |
  grep '<')

# The same for the platform code every build shares and for SDL's own: what
# takes a system header belongs in that system's folder.
while IFS= read -r line; do
  header=$(sed -E 's/.*#\s*include\s*<([^>]+)>.*/\1/' <<<"$line")
  [[ $header == SDL*.h || $header != *.h ]] || fault "system header outside a system's folder: $line"
done < <({ includes "$src"/platform/*.h "$src"/platform/*.cpp && includes "$src"/platform/sdl; } | grep '<')

# Outside its folder only the interfaces are seen: the game takes platform/X.h,
# and the shared platform code takes no system's file.
while IFS= read -r line; do
  fault "the game reaches past the platform's interfaces: $line"
done < <(includes "$src" --exclude-dir=platform | grep -E '"platform/[^"]*/')

while IFS= read -r line; do
  fault "shared platform code reaches a system's folder: $line"
done < <(includes "$src"/platform/*.h "$src"/platform/*.cpp | grep -E '"platform/[^"]*/')

# A system's folder takes the interfaces and its own headers, never another's.
for folder in "$src"/platform/*/; do
  name=$(basename "$folder")
  while IFS= read -r line; do
    fault "platform/$name reaches another system's folder: $line"
  done < <(includes "$folder" | grep -E '"platform/[^"]*/' | grep -vE "\"platform/$name/[^/\"]+\"")
done

while IFS= read -r line; do
  fault "an item reaches the window or the pads: $line"
done < <(includes "$src"/items | grep -E '"platform/')

while IFS= read -r line; do
  fault "the platform layer reaches above itself: $line"
done < <(includes "$src"/platform | grep '"' | grep -vE '"(platform|shared)/')

while IFS= read -r line; do
  fault "shared/ reaches above itself: $line"
done < <(includes "$src"/shared | grep '"' | grep -vE '"shared/')

# The test folder a path lies in ("support", "e2e", ...), or nothing outside tests/.
test_folder_of() {
  local path
  path=$(realpath -m "$1")
  [[ $path == "$tests"/*/* ]] || return 0
  path=${path#"$tests"/}
  echo "${path%%/*}"
}

# A quoted include is looked for beside the file, then on the include paths,
# which for the tests hold tests/support and no other test folder.
for folder in "$tests"/*/; do
  own=$(basename "$folder")
  while IFS= read -r line; do
    [[ $line =~ include[[:space:]]*\"([^\"]+)\" ]] || continue
    header=${BASH_REMATCH[1]}
    beside=$(dirname "${line%%:*}")/$header
    if [ -e "$beside" ]; then
      # Only a way up can lead out of the folder.
      [[ $header == *..* ]] || continue
      other=$(test_folder_of "$beside")
      [[ -z $other || $other == "$own" || $other == support ]] ||
        fault "tests/$own takes a file of tests/$other: $line"
    elif [ ! -e "$tests/support/$header" ]; then
      for elsewhere in "$tests"/*/"$header"; do
        [ -e "$elsewhere" ] || continue
        fault "tests/$own takes a file of tests/$(test_folder_of "$elsewhere"): $line"
      done
    fi
  done < <(includes "$folder" | grep '"')
done

# Another test folder named in a test folder's CMake, as tests/x or ../x
# (comments aside).
for folder in "$tests"/*/; do
  own=$(basename "$folder")
  while IFS= read -r line; do
    code=${line#*:*:}
    while IFS= read -r named; do
      named=${named##*/}
      [[ -z $named || $named == "$own" || $named == support || ! -d $tests/$named ]] ||
        fault "tests/$own builds from tests/$named: $line"
    done < <(grep -oE '(\btests|\.\.)/[A-Za-z0-9_-]+' <<<"${code%%#*}" || true)
  done < <(grep -rnE --include='CMakeLists.txt' --include='*.cmake' '(\btests|\.\.)/' "$folder" || true)
done

if [ "$faults" -gt 0 ]; then
  exit 1
fi
echo "layers hold"
