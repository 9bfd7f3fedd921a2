#!/usr/bin/env bash
# Rebuilds docs/PERFORMANCE.md from the engine-core figures and the per-module notes in
# docs/perf/*.md (each module's benchmark owner keeps its own page there).
set -euo pipefail
cd "$(dirname "$0")/.."
{
  cat docs/perf/_intro.md
  for f in startup core physics tween render ui field presentation play; do
    [ -f "docs/perf/$f.md" ] || continue
    echo
    sed -e 's/^## /### /' -e 's/^# /## /' "docs/perf/$f.md"
  done
} > docs/PERFORMANCE.md
