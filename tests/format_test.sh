#!/usr/bin/env bash
# Fails when a C++ file of the project does not follow .clang-format.
# Usage: format_test.sh CLANG_FORMAT SOURCE_DIR
set -u
cd "$2"
mapfile -t files < <(git ls-files '*.cpp' '*.h' 2>/dev/null ||
    find app bench capture data effects platform render scenes shell sim tests tools -name '*.cpp' -o -name '*.h')
"$1" --dry-run --Werror "${files[@]}" && echo "format ok (${#files[@]} files)"
