#!/usr/bin/env bash
# Checks that every tracked C++ file (.h, .hpp, .cpp, .cc, .c) is formatted
# as the repo's .clang-format says. Names each file that differs and exits 1
# if there is any; `clang-format -i FILE` formats one. Configured templates
# (*.h.in) are left out: their @PLACEHOLDERS@ are not C++ until CMake fills
# them in.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
if ! command -v clang-format >/dev/null; then
  echo "check-format: clang-format is missing (scripts/setup.sh installs it)" >&2
  exit 1
fi
differ=()
while IFS= read -r -d '' file; do
  [[ -f "$file" ]] || continue
  clang-format --dry-run -Werror "$file" >/dev/null 2>&1 || differ+=("$file")
done < <(git ls-files -z -- '*.h' '*.hpp' '*.cpp' '*.cc' '*.c')
if [[ ${#differ[@]} -gt 0 ]]; then
  echo "check-format: these files differ from .clang-format (clang-format -i them):" >&2
  printf '  %s\n' "${differ[@]}" >&2
  exit 1
fi
