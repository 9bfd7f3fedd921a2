#!/usr/bin/env bash
# Starts the game of a build folder on its embedded defaults: first the local sandbox servers
# that the shipped payment configuration points at (unless something already answers on
# their port), then the game. The servers stop when the game ends.
set -euo pipefail
build="$1"
shift
port=8870
if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
  echo "run-game: 127.0.0.1:$port already answers; using it as the sandbox"
else
  "$build/tools/sandbox/hexpop-sandbox" --exit-with-parent --config config/sandbox.json \
    --port "$port" >"$build/sandbox.log" 2>&1 &
  sandbox=$!
  trap 'kill "$sandbox" 2>/dev/null || true' EXIT
  echo "run-game: sandbox servers on 127.0.0.1:$port (log: $build/sandbox.log)"
fi
status=0
"$build/app/hexpop" "$@" || status=$?
exit "$status"
