#!/usr/bin/env bash
# Every end of a program in a real terminal gives the terminal back as found and leaves the last
# screen visible: the end by SIGTERM, SIGHUP and SIGINT (128 + signal), a normal end on a
# terminal without an alternate screen, where nothing may be printed twice, and the fatal file
# error screen, whose bell reaches the terminal before the program ends.
set -u
source "$(dirname "$0")/lib/tmux.sh"

Title=" ORVEX TERMINAL PROBE$(printf '%57s' '')<>"

start_pane
save_terminal_modes "$WORK/modes.before"

# signal name, exit status
for Case in TERM:143 HUP:129 INT:130; do
    Signal=${Case%%:*}
    Expected=${Case##*:}
    rm -f "$WORK/probe.pid"
    run_in_pane "sh -c 'echo \$\$ > $WORK/probe.pid; exec $PROBE'"
    wait_for_text "keys:"
    tm send-keys x
    wait_for_text "keys: 120"
    kill "-$Signal" "$(cat "$WORK/probe.pid")"
    wait_for_status
    [ "$STATUS" = "$Expected" ] || fail "SIG$Signal: status $STATUS, not $Expected"
    [ "$(row 0)" = "$Title" ] && [ "$(row 11)" = "keys: 120" ] ||
        fail "SIG$Signal: the last screen is not visible after the end"
    modes_as_before "SIG$Signal"
done

# vt100 has no alternate screen: the last frame simply stays, and is not printed again.
run_in_pane "TERM=vt100 $PROBE"
wait_for_text "keys:"
tm send-keys x q
wait_for_status
[ "$STATUS" = 0 ] || fail "without an alternate screen: status $STATUS, not 0"
Copies=$(tm capture-pane -p -S - | grep -c "keys: 120")
[ "$Copies" = 1 ] || fail "without an alternate screen the last screen shows $Copies times"
modes_as_before "without an alternate screen"

# The fatal file error screen rings the bell as it ends, on a terminal with an alternate screen
# and on one without. tmux hands the pane's output to a file as it takes it in.
KOMBIX=$BUILD_DIR/KOMBIX
mkdir -p "$WORK/nofile"
for TerminalType in tmux-256color vt100; do
    rm -f "$WORK/pane.out"
    tm pipe-pane -O "cat > $WORK/pane.out"
    run_in_pane "cd $WORK/nofile && TERM=$TerminalType $KOMBIX 2> /dev/null"
    wait_for_status
    [ "$STATUS" = 1 ] || fail "fatal file error screen ($TerminalType): status $STATUS, not 1"
    screen_has_text "KOMBIX.HLP not found" || fail "fatal file error screen ($TerminalType): not shown"
    bell_reached() { grep -q $'\a' "$WORK/pane.out"; }
    wait_until bell_reached
    tm pipe-pane
done
echo "terminal end: passed"
