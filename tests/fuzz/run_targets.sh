#!/usr/bin/env bash
# Runs every fuzz target of a build for the given seconds, two at a time, each from its seed
# corpus (new inputs go to a scratch directory, tests/fuzz/corpus/NAME stays as it is). A finding is kept as BUILD/fuzz-findings/
# NAME-crash-... and fails the run. The targets' help file directories go into a temporary
# directory removed at the end, since libFuzzer's exit skips their removal.
# Usage: run_targets.sh SECONDS BUILD_DIR
set -uo pipefail
Seconds=${1:?seconds per target}
Build=${2:?build directory}
Source=$(cd "$(dirname "$0")" && pwd)
Work=$(mktemp -d)
trap 'rm -rf "$Work"' EXIT
mkdir -p "$Build/fuzz-findings"

run_one() {
    local Name=$1
    mkdir -p "$Work/$Name"
    TMPDIR=$Work "$Build/tests/fuzz/fuzz_$Name" -max_total_time="$Seconds" -print_final_stats=1 \
        -artifact_prefix="$Build/fuzz-findings/$Name-" "$Work/$Name" "$Source/corpus/$Name" > "$Work/$Name.log" 2>&1
    echo $? > "$Work/$Name.status"
}

Names=()
for Target in "$Build"/tests/fuzz/fuzz_*; do Names+=("${Target##*/fuzz_}"); done
for ((Index = 0; Index < ${#Names[@]}; Index += 2)); do
    run_one "${Names[Index]}" &
    ((Index + 1 < ${#Names[@]})) && run_one "${Names[Index + 1]}" &
    wait
done

Passed=0
Failed=0
for Name in "${Names[@]}"; do
    Runs=$(grep -oE 'number_of_executed_units: [0-9]+' "$Work/$Name.log" | grep -oE '[0-9]+$')
    if [ "$(cat "$Work/$Name.status")" = 0 ]; then
        echo "fuzz_$Name: ${Runs:-?} inputs in ${Seconds}s, no finding"
        Passed=$((Passed + 1))
    else
        echo "fuzz_$Name: FINDING"
        grep -E 'ERROR|SUMMARY|^    #[0-9]+ .*(/work|/tests|orvex)' "$Work/$Name.log" | head -40
        Failed=$((Failed + 1))
    fi
done
echo "fuzz: $Passed passed, $Failed failed"
[ "$Failed" = 0 ]
