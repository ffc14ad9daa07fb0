#!/usr/bin/env bash
# Writes the seed inputs of fuzz_table_run into a folder (given, or a fresh one that it prints):
# every station file of the tool's golden cases (tests/cli/cases/*/stdin and files/) behind a
# few choices of the command line, as fuzz/fuzz_table_run.cpp reads its first four bytes.
# scripts/fuzz-campaign.sh (or the merge line of fuzz/README.md) minimises them into the corpus.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$(mktemp -d)}
mkdir -p "$out"
# Command-line choices, as the four bytes in octal: psychrometer; dewpoint; --measures;
# --replace; -o FILE; --delimiter ';'; --encoding windows-1251; --decimal-mark ,; --pressure
# 850; --ventilation 0.8 with --ice 1; --column dry= the first column; --column air= the
# second one with dewpoint.
choices=('\0\0\0\0' '\1\0\0\0' '\2\0\0\0' '\3\0\0\0' '\4\0\0\0' '\5\0\0\0' '\10\0\0\0'
         '\40\0\0\0' '\200\0\0\0' '\0\2\0\0' '\0\20\0\0' '\0\240\0\1' '\0\4\0\0' '\1\4\121\0')
count=0
for file in "$root"/tests/cli/cases/*/stdin "$root"/tests/cli/cases/*/files/*; do
  [[ -f $file ]] || continue
  for choice in "${choices[@]}"; do
    count=$((count + 1))
    { printf "$choice"; cat "$file"; } > "$out/seed-$count"
  done
done
echo "$out"
