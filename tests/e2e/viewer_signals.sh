#!/usr/bin/env bash
# KOMBIX in a real terminal ended by SIGINT, SIGTERM and SIGHUP at the menu, at [MORE] during
# section output, and while printer output is blocked on a spooler that stopped reading (PRN.TXT
# a FIFO whose reader reads nothing): the exit status is 128 + signal, the terminal modes are as
# before the start, and the last screen stays visible.
set -u
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/viewer.sh"
Places="menu more printer"
grep -q '^ORVEX_PRINTER:STRING=PRN.TXT$' "$BUILD_DIR/CMakeCache.txt" || Places="menu more"

write_long_help_file "$WORK/KOMBIX.HLP" 20000
mkfifo "$WORK/PRN.TXT"

start_pane
save_terminal_modes "$WORK/modes.before"

printer_is_open() { ls -l "/proc/$(viewer_pid)/fd" | grep -q "PRN.TXT"; }

Reader=
stop_reader() {
    [ -n "$Reader" ] && kill "$Reader" 2>/dev/null
    Reader=
}
trap 'stop_reader; cleanup' EXIT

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
        printer)
            sleep 600 < "$WORK/PRN.TXT" &
            Reader=$!
            answer "ENTER A MENU OPTION (or P for PRINTER):" p
            answer "(or S for SCREEN)" 2
            answer "then press any key" Space
            answer "Pause between pages (Y/N)?" n
            wait_until printer_is_open
            Visible="Output of KOMBIX.HLP"
            ;;
        esac
        kill "-$Signal" "$(viewer_pid)"
        wait_for_status
        stop_reader
        [ "$STATUS" = "$Expected" ] || fail "SIG$Signal at the $Place: status $STATUS, not $Expected"
        screen_has_text "$Visible" || fail "SIG$Signal at the $Place: the last screen is not left visible"
        save_terminal_modes "$WORK/modes.after"
        cmp -s "$WORK/modes.before" "$WORK/modes.after" || fail "SIG$Signal at the $Place: terminal modes differ"
    done
done
echo "PASS: viewer signals"
