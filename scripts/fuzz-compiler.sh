#!/usr/bin/env bash
# Prints the path of the newest installed clang++ that has libFuzzer's runtime (clang++-18 down to
# clang++-14, Debian 12's default, or plain clang++); fails without output when there is none.
set -euo pipefail
for compiler in clang++-18 clang++-17 clang++-16 clang++-15 clang++-14 clang++; do
  command -v "$compiler" > /dev/null || continue
  runtime=$("$compiler" --print-runtime-dir 2> /dev/null) || continue
  if compgen -G "$runtime/libclang_rt.fuzzer*.a" > /dev/null; then
    command -v "$compiler"
    exit 0
  fi
done
exit 1
