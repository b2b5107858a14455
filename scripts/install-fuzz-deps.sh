#!/usr/bin/env bash
# Installs what `make fuzz` needs beyond scripts/install-deps.sh: a clang with libFuzzer and the
# sanitizer runtimes, and llvm-symbolizer for readable sanitizer stacks. An installed clang that
# has them is taken as it is (scripts/fuzz-compiler.sh); otherwise Debian's default one is added.
set -euo pipefail
here=$(dirname "$0")
bash "$here/fuzz-compiler.sh" > /dev/null && command -v llvm-symbolizer > /dev/null && exit 0
exec bash "$here/install-packages.sh" clang libclang-rt-dev llvm
