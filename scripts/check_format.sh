#!/usr/bin/env bash
# Fails when a C++ file of the project differs from the project's own
# .clang-format: every file under src/, tests/, bench/, fuzz/ and tools/.
# Usage: check_format.sh [ROOT]   (default: the project's root)
set -euo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
cd "$root"

files=()
while IFS= read -r -d '' file; do files+=("$file"); done < <(
  find src tests bench fuzz tools -type f \( -name '*.cpp' -o -name '*.h' \) -print0 2>/dev/null | sort -z)

if ((${#files[@]} == 0)); then
  echo "check_format: no C++ files found under $root"
  exit 1
fi

differing=()
for file in "${files[@]}"; do
  if ! clang-format --style=file --dry-run --Werror "$file" >/dev/null 2>&1; then differing+=("$file"); fi
done

if ((${#differing[@]})); then
  for file in "${differing[@]}"; do echo "$file: differs from .clang-format (fix: clang-format -i $file)"; done
  echo "check_format: ${#differing[@]} file(s) differ from the project's formatting"
  exit 1
fi
echo "check_format: ${#files[@]} files match .clang-format"
