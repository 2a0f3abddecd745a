#!/usr/bin/env bash
# KOMBIX stopped and continued in a real terminal under the shell's job control: Ctrl-Z, SIGTSTP
# and SIGSTOP, then fg, at [MORE] with the terminal as input and output, with console output
# redirected to a file, and with keys piped in. While stopped the terminal has its modes as found
# (the shell's screen back where the viewer gave it back); after fg the screen is exactly as it
# was, the keys act again, and the end leaves the modes as before the start. Also while printing is
# held up by a spooler that takes nothing.
set -u
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/viewer.sh"
write_long_help_file "$WORK/KOMBIX.HLP" 100

start_pane
save_terminal_modes "$WORK/modes.before"

viewer_stopped() { [ "$(cut -d' ' -f3 "/proc/$(viewer_pid)/stat")" = T ]; }
screen_is() { [ "$(screen_with_attributes)" = "$1" ]; }

# Brings the stopped viewer back with fg, as a run of its own whose status the next prompt reports.
resume_viewer() {
    RUN=$((RUN + 1))
    type_line "R=run$RUN; fg"
}

# How the viewer is stopped, and the status the shell reports for the stop (128 + signal).
stop_viewer() {
    case $1 in
    ctrl-z) tm send-keys C-z ;;
    tstp) kill -TSTP "$(viewer_pid)" ;;
    stop) kill -STOP "$(viewer_pid)" ;;
    esac
    wait_until viewer_stopped
    wait_for_status
    case $1 in
    stop) [ "$STATUS" = 147 ] || fail "$1: the shell reports $STATUS, not 147" ;;
    *) [ "$STATUS" = 148 ] || fail "$1: the shell reports $STATUS, not 148" ;;
    esac
    modes_as_before "$1, while stopped"
}

# The terminal as input and output, at [MORE].
for Stop in ctrl-z tstp stop; do
    start_viewer "$KOMBIX"
    wait_at_more
    Before=$(screen_with_attributes)
    stop_viewer $Stop
    # Given back with Ctrl-Z and SIGTSTP, the shell's own screen shows; a SIGSTOP cannot be seen.
    [ $Stop = stop ] || ! screen_has_text "[MORE]" || fail "$Stop: the viewer's screen stays while stopped"
    resume_viewer
    wait_until screen_is "$Before"
    answer "[MORE]" Space
    wait_for_text "LINE 0000021"
    answer "[MORE]" q
    answer "ENTER A MENU OPTION (or P for PRINTER):" q
    wait_for_status
    [ "$STATUS" = 0 ] || fail "$Stop: status $STATUS, not 0"
    modes_as_before "$Stop, after the end"
done

# Console output to a file, keys from the terminal: the keys act again after fg. A key is typed
# once the file holds the text the Nth time and the viewer waits.
file_holds() { [ "$(grep -aoF -- "$1" "$WORK/out.txt" | wc -l)" -ge "$2" ]; }
answer_in_file() {
    wait_until file_holds "$1" "$2"
    wait_until key_awaited
    tm send-keys "$3"
}
for Stop in ctrl-z stop; do
    start_viewer "$KOMBIX > out.txt"
    wait_until key_awaited
    stop_viewer $Stop
    resume_viewer
    answer_in_file "ENTER A MENU OPTION" 1 1
    answer_in_file "Pause between screens (Y/N)?" 1 n
    answer_in_file "[ANY KEY]" 1 Space
    answer_in_file "ENTER A MENU OPTION" 2 q
    wait_for_status
    [ "$STATUS" = 0 ] || fail "$Stop with output to a file: status $STATUS, not 0"
    modes_as_before "$Stop with output to a file, after the end"
done

# Keys piped in, the terminal as output: the same screen after fg, and the piped keys act.
mkfifo "$WORK/keys"
for Stop in ctrl-z stop; do
    start_viewer "$KOMBIX < $WORK/keys"
    exec 3> "$WORK/keys"
    wait_at_menu
    Before=$(screen_with_attributes)
    stop_viewer $Stop
    resume_viewer
    wait_until screen_is "$Before"
    printf '2y' >&3
    wait_for_text "[MORE]"
    printf 'qq' >&3
    wait_for_status
    exec 3>&-
    [ "$STATUS" = 0 ] || fail "$Stop with keys piped in: status $STATUS, not 0"
    modes_as_before "$Stop with keys piped in, after the end"
done
# Printing held up by a spooler that takes nothing (section 2 is larger than a pipe holds): Ctrl-Z
# stops the viewer in its wait for room in the pipe, fg brings the same screen back and the wait
# goes on, and SIGTERM still ends it.
write_long_help_file "$WORK/KOMBIX.HLP" 20000
start_printing_viewer '|exec sleep 600'
print_run 2 n
spooler_started() { pgrep -P "$(viewer_pid)" > /dev/null; }
wait_until spooler_started
wait_until key_awaited  # no key is awaited in this run: the wait is the pipe's
Spooler=$(pgrep -P "$(viewer_pid)")
Before=$(screen_with_attributes)
stop_viewer ctrl-z
resume_viewer
wait_until screen_is "$Before"
wait_until key_awaited
kill -TERM "$(viewer_pid)"
wait_for_status
kill -KILL $Spooler 2> /dev/null
[ "$STATUS" = 143 ] || fail "printing held up: status $STATUS after SIGTERM, not 143"
modes_as_before "Ctrl-Z while printing is held up, after the end"
type_line "unset ORVEX_PRINTER"
echo "PASS: viewer job control"
