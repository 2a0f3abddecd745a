#!/usr/bin/env bash
# KOMBIX in a real terminal ended by SIGINT, SIGTERM and SIGHUP at the menu and at [MORE] during
# section output (the printer's waits are viewer_printer.sh's): the exit status is 128 + signal,
# the terminal modes are as before the start, and the last screen stays visible.
set -u
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/viewer.sh"
Places="menu more"

write_long_help_file "$WORK/KOMBIX.HLP" 20000

start_pane
save_terminal_modes "$WORK/modes.before"

# signal name, exit status
for Case in INT:130 TERM:143 HUP:129; do
    Signal=${Case%%:*}
    Expected=${Case##*:}
    for Place in $Places; do
        start_viewer "$KOMBIX"
        case $Place in
        menu)
            wait_for_text "ENTER A MENU OPTION (or P for PRINTER):"
            wait_until key_awaited
            Visible=" 2 Long"
            ;;
        more)
            answer "ENTER A MENU OPTION (or P for PRINTER):" 2
            answer "Pause between screens (Y/N)?" y
            wait_for_text "[MORE]"
            wait_until key_awaited
            Visible="LINE 0000020"
            ;;
        esac
        kill "-$Signal" "$(viewer_pid)"
        wait_for_status
        [ "$STATUS" = "$Expected" ] || fail "SIG$Signal at the $Place: status $STATUS, not $Expected"
        screen_has_text "$Visible" || fail "SIG$Signal at the $Place: the last screen is not left visible"
        save_terminal_modes "$WORK/modes.after"
        cmp -s "$WORK/modes.before" "$WORK/modes.after" || fail "SIG$Signal at the $Place: terminal modes differ"
    done
done
echo "PASS: viewer signals"
