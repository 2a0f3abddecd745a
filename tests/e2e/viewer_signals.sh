#!/usr/bin/env bash
# KOMBIX in a real terminal ended by SIGINT, SIGTERM and SIGHUP at the menu and at [MORE] during
# section output (the printer's waits are viewer_printer.sh's): the process ends by the signal
# (the shell reports 128 + signal, and names the signal when it is not SIGINT), the terminal modes
# are as before the start, and the last screen stays visible. Then Ctrl-C typed at the menu, at
# [MORE] and while output runs, in a loop of the shell: the loop stops there.
set -u
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/viewer.sh"
Places="menu more"

write_long_help_file "$WORK/KOMBIX.HLP" 20000

start_pane
save_terminal_modes "$WORK/modes.before"

# signal name, exit status, what the shell says of a job the signal ended
for Case in INT:130: TERM:143:Terminated HUP:129:Hangup; do
    IFS=: read -r Signal Expected Said <<< "$Case"
    for Place in $Places; do
        start_viewer "$KOMBIX"
        case $Place in
        menu)
            wait_at_menu
            Visible=" 2 Long"
            ;;
        more)
            wait_at_more
            Visible="LINE 0000020"
            ;;
        esac
        kill "-$Signal" "$(viewer_pid)"
        wait_for_status
        [ "$STATUS" = "$Expected" ] || fail "SIG$Signal at the $Place: status $STATUS, not $Expected"
        [ -z "$Said" ] || screen_has_text "$Said" || fail "SIG$Signal at the $Place: the shell does not say \"$Said\""
        screen_has_text "$Visible" || fail "SIG$Signal at the $Place: the last screen is not left visible"
        modes_as_before "SIG$Signal at the $Place"
    done
done
# Ctrl-C in a loop that would run the viewer twice; the section long enough to be interrupted.
mkdir "$WORK/long"
write_long_help_file "$WORK/long/KOMBIX.HLP" 2000000
for Place in menu more output; do
    rm -f "$WORK/viewer.pid"
    run_in_pane "cd $WORK/long && for Round in 1 2; do sh -c 'echo \$\$ > $WORK/viewer.pid; exec $KOMBIX'; echo round \$Round over; done"
    wait_until test -s "$WORK/viewer.pid"
    case $Place in
    menu)
        wait_at_menu
        ;;
    more)
        wait_at_more
        ;;
    output)
        # Two million lines take the viewer a good while: Ctrl-C comes right after the answer.
        answer "ENTER A MENU OPTION (or P for PRINTER):" 2
        answer "Pause between screens (Y/N)?" n
        ;;
    esac
    tm send-keys C-c
    wait_for_status
    [ $Place != output ] || ! screen_has_text "[ANY KEY]" || fail "Ctrl-C during output: the output ended before it"
    [ "$STATUS" = 130 ] || fail "Ctrl-C at the $Place: status $STATUS, not 130"
    screen_has_text "round 1 over" && fail "Ctrl-C at the $Place: the shell's loop went on"
    modes_as_before "Ctrl-C at the $Place"
done
echo "PASS: viewer signals"
