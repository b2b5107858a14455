#!/usr/bin/env bash
# Installs what `make fuzz` needs beyond scripts/install-deps.sh: clang 16 with libFuzzer and the
# sanitizer runtimes, and llvm-symbolizer-16 for readable sanitizer stacks; only what is missing.
set -euo pipefail
exec bash "$(dirname "$0")/install-packages.sh" clang-16 libclang-rt-16-dev llvm-16
