#!/usr/bin/env bash
# Runs inside the benchmark's 80 x 25 tmux pane, so that both programs of a measure draw on the
# same pseudo-terminal: each run of ours and of its peer in turn. Writes "ours|peer VALUE STATUS"
# lines to the results file, then "done"; the value is microseconds, or KiB of peak resident
# memory for the memory measure (whose peer is our own run on the 1 MiB file). Start-up also
# times the parts of a start-up (STARTUP exit|host|frame) and the shell's own /bin/true. The
# first screen measure only marks each run's start in the pane's output: orvex_firstscreen, fed
# that output by tmux, writes the times and types the keys that end each run.
#
#   pane-measure.sh terminal|startup|screen|memory WORK_DIRECTORY ORVEX RUNS RESULTS [STARTUP]
set -u
Measure=$1 Work=$2 Orvex=$3 Runs=$4 Results=$5 Startup=${6:-}
cd "$Work" || exit 1

# Times one command line given as words; its output goes to the pane. The clock is read in this
# shell: a command substitution would add the fork of a subshell to every time.
timed() {
    local Label=$1 Start End Status
    shift
    Start=$EPOCHREALTIME
    "$@"
    Status=$?
    End=$EPOCHREALTIME
    echo "$Label $((${End/./} - ${Start/./})) $Status" >> "$Results"
}

# Starts one command line given as words, its keys from the pane, after a mark that tells
# orvex_firstscreen the run's label and start; the exit status goes to the results as LABEL-exit.
shown() {
    local Label=$1 Start Status
    shift
    Start=$EPOCHREALTIME
    printf '\033]2;orvex-run %s %s\007' "$Label" "${Start/./}"
    "$@"
    Status=$?
    echo "$Label-exit 0 $Status" >> "$Results"
}

# The peak resident memory of one run of ours on a help file, keys from a file.
peak() {
    local Label=$1 Status
    /usr/bin/time -f %M -o memory.out "$Orvex" "$2" < "$3"
    Status=$?
    echo "$Label $(tail -n 1 memory.out) $Status" >> "$Results"
}

# Start-up runs last a few milliseconds: a few rounds first, not counted, let the new pane, its
# shell and the page cache settle.
if [ "$Measure" = startup ]; then
    for ((Run = 0; Run < 10; ++Run)); do
        "$Orvex" B1M < quit.keys
        less +q B1M.HLP
    done
elif [ "$Measure" = screen ]; then
    for ((Run = 0; Run < 10; ++Run)); do
        shown ours-warm "$Orvex" B1M
        shown peer-warm less B1M.HLP
    done
fi

for ((Run = 0; Run < Runs; ++Run)); do
    case $Measure in
    terminal)
        timed ours "$Orvex" B64M < all.keys
        timed peer cat B64M.HLP
        ;;
    startup)
        timed ours "$Orvex" B1M < quit.keys
        timed peer less +q B1M.HLP
        timed true /bin/true
        if [ -n "$Startup" ]; then
            for Stage in exit host frame; do timed "$Stage" "$Startup" "$Stage" < quit.keys; done
        fi
        ;;
    screen)
        shown ours "$Orvex" B1M
        shown peer less B1M.HLP
        ;;
    memory)
        peak ours B1G all.keys
        peak peer B1M all.keys
        ;;
    esac
done
echo done >> "$Results"
