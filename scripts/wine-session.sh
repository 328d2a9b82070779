#!/usr/bin/env bash
# Runs a command while a Wine session of the given prefix is kept up by a process of its own.
# Usage: scripts/wine-session.sh PREFIX COMMAND [ARGS...]
# The first Wine process of a session starts the session's server and system processes, and they
# keep its output open until the session ends. Were that process a test's, ctest would wait for
# its output to close and count the test as running until every other test had ended, holding one
# of its slots all along. Here the session is started by a process whose output goes nowhere, and
# kept until the command ends.
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 PREFIX COMMAND [ARGS...]" >&2; exit 2; }
here="$(cd "$(dirname "$0")" && pwd)"
prefix="$1"
shift
# A console program waiting for input that never comes: cmd.exe reading a pipe kept open by sleep.
sleep infinity | "$here/wine-run.sh" "$prefix" cmd.exe >/dev/null 2>&1 &
keeper=$!
trap 'pkill -P $$ sleep 2>/dev/null || true; wait "$keeper" 2>/dev/null || true' EXIT
# Once a first program of the session has run, the system processes are up.
"$here/wine-run.sh" "$prefix" cmd.exe /c exit >/dev/null 2>&1
status=0
"$@" || status=$?
exit "$status"
