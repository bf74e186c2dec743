#!/usr/bin/env bash
# Builds the libFuzzer harnesses of the JSON readers into build/fuzz (clang++, ASan, UBSan).
# Not part of the CMake build. Run one with its seeds, for example:
#   fuzz/build.sh && build/fuzz/plan_reader_fuzzer -dict=fuzz/plan.dict build/fuzz/corpus/plan fuzz/seeds/plan
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out="$top/build/fuzz"
mkdir -p "$out/obj" "$out/corpus/plan" "$out/corpus/value"
cxx=${CXX:-clang++}
flags=(-std=c++20 -O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined
       -fno-sanitize-recover=all -I"$top/src" -Wall -Wextra -Werror)
objects=()
for src in "$top"/src/json/*.cpp "$top"/src/model/*.cpp "$top"/src/common/*.cpp "$top"/src/text/*.cpp; do
  obj="$out/obj/$(basename "$(dirname "$src")")_$(basename "$src" .cpp).o"
  if [ ! -f "$obj" ] || [ "$src" -nt "$obj" ]; then
    "$cxx" "${flags[@]}" -c "$src" -o "$obj" &
  fi
  objects+=("$obj")
done
wait
for harness in plan_reader_fuzzer value_fuzzer; do
  "$cxx" "${flags[@]}" -fsanitize=fuzzer "$top/fuzz/$harness.cpp" "${objects[@]}" -o "$out/$harness"
done
echo "built: $out/plan_reader_fuzzer $out/value_fuzzer"
