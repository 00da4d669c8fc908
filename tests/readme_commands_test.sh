#!/usr/bin/env bash
# The README's three commands for a fresh machine (the demo, the page in a
# browser, the tests) are one line each, and CI
# runs the test command exactly as the README gives it.
# Usage: readme_commands_test.sh SOURCE_DIR
set -u
cd "$1"
status=0
# command_under HEADING: the lines of the first code block after the heading.
command_under() {
    awk -v heading="$1" '
        $0 == heading { found = 1; next }
        found && /^```/ { if (inside) exit; inside = 1; next }
        inside { print }' README.md
}
for heading in "## Run the demo (fresh Debian 12 machine)" "## Run it in a browser (fresh Debian 12 machine)" \
    "## Run all tests (fresh Debian 12 machine)"; do
    lines=$(command_under "$heading" | wc -l)
    if [ "$lines" -ne 1 ]; then
        echo "FAIL: the command under '$heading' has $lines lines, not one"
        status=1
    fi
done
tests=$(command_under "## Run all tests (fresh Debian 12 machine)")
if [ -z "$tests" ] || ! grep -qxF -- "$tests" .ci/run; then
    echo "FAIL: .ci/run does not run the README's test command: $tests"
    status=1
fi
[ $status -eq 0 ] && echo "README commands ok; CI runs: $tests"
exit $status
