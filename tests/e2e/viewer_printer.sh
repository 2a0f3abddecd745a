#!/usr/bin/env bash
# KOMBIX printing in a real terminal. A failing printer device (a directory named PRN.TXT, a
# command that exits 1) shows its reason until a key, and then the menu is back: no further
# prompt or status line for the device that is gone; a planted FIFO never hangs the open. A
# file-size limit (ulimit -f, SIGXFSZ at its default) is "File too large" and the viewer goes on;
# a command that reads a part of the run has failed, in its own words when it says why; a PDF on
# a full disk is told where it happened and leaves no file. SIGTERM ends the program within a second while the message
# waits, while output blocks on a command that never reads, while the run's end waits for a
# command that never ends, and after a command stopped itself; the terminal modes are as before.
# ORVEX_PRINTER chooses the device (a PDF for *.pdf) and ORVEX_PRINTER_CHARSET its characters;
# with keys piped in and the console redirected, the message is in the console bytes.
set -u
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/viewer.sh"
cd "$WORK" || fail "no work directory"
printf 'Issue A\r\n3\r\nPRINTOK\r\nTITLE: Two short ones\r\n~\r\n 1 One\r\n 2 Two\r\n~\r\nONE\r\n~\r\nTWO\r\n~\r\n' > KOMBIX.HLP

# Redirected: the message is in the console bytes, one key answers it, and the viewer goes on.
mkdir PRN.TXT
printf 'p1 nx q' | timeout 20 "$KOMBIX" > console.out
[ $? = 0 ] || fail "redirected: the viewer did not quit normally"
grep -qF 'Printer device PRN.TXT: not a regular file  [ANY KEY]' console.out || fail "redirected: no message"
rmdir PRN.TXT

# A file-size limit: the printer file fails to grow, the viewer is not ended by SIGXFSZ (the
# shell starts it with the signal at its default) and goes on to the menu and quits. Only the
# viewer is limited: the console goes through a pipe to a file outside the limit.
write_long_help_file "$WORK/KOMBIX.HLP" 2000
( ulimit -f 16; printf 'pa nxq' | timeout 20 "$KOMBIX"; echo "status $?" ) | cat > console.out
grep -qx 'status 0' console.out || fail "ulimit -f: $(grep '^status' console.out), not 0"
grep -qF 'Printer device PRN.TXT: File too large  [ANY KEY]' console.out || fail "ulimit -f: no message"
[ "$(stat -c %s PRN.TXT)" -le 16384 ] || fail "ulimit -f: the printer file grew past the limit"
! grep -q 'Section 2 of 2 printed' console.out || fail "ulimit -f: the section that failed is called printed"
rm -f PRN.TXT

# A command that reads 100 bytes of the run and exits 0 has not printed it; one that says why on
# its standard error is told in its own words.
printf 'pa nxq' | ORVEX_PRINTER='|head -c 100 > got.txt' timeout 20 "$KOMBIX" > console.out
grep -qF 'got.txt: command ended before it read everything  [ANY KEY]' console.out ||
    fail "|head -c 100: no message"
printf '#!/bin/sh\ncat > /dev/null\necho "lp: The printer is out of paper" >&2\nexit 1\n' > lp.sh
chmod +x lp.sh
printf 'pa nxq' | ORVEX_PRINTER='|./lp.sh' timeout 20 "$KOMBIX" > console.out
grep -qF 'Printer device |./lp.sh: lp: The printer is out of paper  [ANY KEY]' console.out ||
    fail "the command's own words are not told"
rm -f got.txt lp.sh

# A PDF on a disk that fills up (a small tmpfs, mounted in a mount namespace of its own): the
# writer stops at its first failed write, the viewer tells the system's reason where it happened,
# before the status line of that section, and neither a PDF nor its unfinished file is left.
write_long_help_file "$WORK/KOMBIX.HLP" 20000
mkdir small
unshare --mount bash -c '
    mount -t tmpfs -o size=64k tmpfs small 2> /dev/null || exit 99
    printf "pa nxq" | ORVEX_PRINTER=small/out.pdf timeout 20 "$1" > console.out
    echo "status $?" >> console.out
    ls -A small > listing
' - "$KOMBIX"
if [ $? = 0 ]; then
    grep -qx 'status 0' console.out || fail "full disk, PDF: $(grep '^status' console.out), not 0"
    grep -qF 'Printer device small/out.pdf: No space left on device  [ANY KEY]' console.out ||
        fail "full disk, PDF: no message with the reason"
    ! grep -q 'Section 2 of 2 printed' console.out || fail "full disk, PDF: the failed section is called printed"
    [ ! -s listing ] || fail "full disk, PDF: left behind: $(cat listing)"
else
    echo "full disk, PDF: not tried (no tmpfs can be mounted here)"
fi
rmdir small
printf 'Issue A\r\n3\r\nPRINTOK\r\nTITLE: Two short ones\r\n~\r\n 1 One\r\n 2 Two\r\n~\r\nONE\r\n~\r\nTWO\r\n~\r\n' > KOMBIX.HLP

# ORVEX_PRINTER with a command prints the same bytes as the default file.
printf 'p1 n q' | timeout 20 "$KOMBIX" > /dev/null
printf 'p1 n q' | ORVEX_PRINTER='|cat > out.txt' timeout 20 "$KOMBIX" > /dev/null
[ -s out.txt ] && cmp -s PRN.TXT out.txt || fail "ORVEX_PRINTER='|cat > out.txt' did not print the run"
rm -f PRN.TXT out.txt

# UTF-8 for a file: the default bytes converted; a *.pdf device: each run a PDF of its own, with
# a page for each form feed of the run.
printf 'pa n q' | timeout 20 "$KOMBIX" > /dev/null
printf 'pa n q' | ORVEX_PRINTER=utf8.txt ORVEX_PRINTER_CHARSET=utf-8 timeout 20 "$KOMBIX" > /dev/null
iconv -f CP437 -t UTF-8 PRN.TXT | cmp -s - utf8.txt || fail "ORVEX_PRINTER_CHARSET=utf-8: not the bytes in UTF-8"
for Run in 1 2; do printf 'pa n q' | ORVEX_PRINTER=out.pdf timeout 20 "$KOMBIX" > /dev/null; done
FormFeeds=$(tr -cd '\f' < PRN.TXT | wc -c)
for Pdf in out.pdf out-2.pdf; do
    Pages=$(pdfinfo "$Pdf" 2> /dev/null | sed -n 's/^Pages: *//p')
    [ "$Pages" = "$FormFeeds" ] || fail "$Pdf: ${Pages:-no} pages, not $FormFeeds"
done
rm -f PRN.TXT utf8.txt out.pdf out-2.pdf

start_pane
save_terminal_modes "$WORK/modes.before"

screen_lacks_text() { ! screen_has_text "$1"; }
screen_changed_from() { [ "$(screen)" != "$1" ]; }
# One of the waits of a printer run with pauses stands on the screen.
run_waits() {
    key_awaited && { screen_has_text "Printer device" || screen_has_text "Printer Ready]" ||
        screen_has_text "ENTER A MENU OPTION"; }
}

# A failing device, all sections with pauses: the message until a key, then the menu at once.
for Device in PRN.TXT '|exit 1'; do
    [ "$Device" = PRN.TXT ] && mkdir PRN.TXT
    start_printing_viewer "$Device"
    print_run a y
    Message="Printer device $Device: "
    Seen=no
    for ((Step = 0; Step < 20; ++Step)); do
        wait_until run_waits
        if screen_has_text "$Message"; then
            [ $Seen = no ] || fail "$Device: the message came twice in one run"
            Seen=yes
            sleep 0.3
            screen_has_text "$Message" || fail "$Device: the message went before a key"
            tm send-keys x
            wait_until screen_lacks_text "$Message"
        elif screen_has_text "Printer Ready]"; then
            [ $Seen = no ] || fail "$Device: a ready prompt after the failure"
            Before=$(screen)
            tm send-keys Space
            wait_until screen_changed_from "$Before"
        else
            break
        fi
    done
    [ $Seen = yes ] || fail "$Device: no message on the screen"
    answer "ENTER A MENU OPTION (or P for PRINTER):" q
    wait_for_status
    [ "$STATUS" = 0 ] || fail "$Device: status $STATUS after quitting"
    rm -rf PRN.TXT
done

# SIGTERM in each wait of the printer: at the message for a FIFO nobody opens, in output to a
# command that never reads (section 2 is larger than a pipe holds), at the end of a run whose
# command never ends (section 1 is small), and at the message for a command that stopped itself.
write_long_help_file "$WORK/KOMBIX.HLP" 20000
command_started() { pgrep -P "$(viewer_pid)" > /dev/null; }
# The viewer holds no writing end of the pipe that the command reads (it keeps a reading end, to
# see what the command left unread; other pipes of its own may stay).
printer_pipe_closed() {
    local Viewer Pipe Fd Flags
    Viewer=$(viewer_pid)
    Pipe=$(readlink "/proc/$(pgrep -P "$Viewer" | head -n 1)/fd/0") || return 1
    for Fd in /proc/"$Viewer"/fd/*; do
        [ "$(readlink "$Fd")" = "$Pipe" ] || continue
        Flags=$(sed -n 's/^flags:[[:space:]]*//p' "/proc/$Viewer/fdinfo/${Fd##*/}")
        (( (8#$Flags & 3) == 0 )) || return 1
    done
}
now_us() { echo "${EPOCHREALTIME/./}"; }
for Case in 'fifo|PRN.TXT|2|PRN.TXT: not a regular file' \
            'never reads|exec sleep 600|2|' \
            'never ends|exec sleep 600|1|' \
            'stopped|kill -STOP $$|2|$$: command stopped'; do
    IFS='|' read -r Name Command Section Shown <<< "$Case"
    if [ "$Name" = fifo ]; then
        mkfifo PRN.TXT
        Device=PRN.TXT
    else
        Device="|$Command"
    fi
    start_printing_viewer "$Device"
    print_run "$Section" n
    case $Name in
    fifo | stopped)
        wait_for_text "$Shown"
        wait_until key_awaited
        ;;
    'never reads')
        wait_until command_started
        wait_until key_awaited  # the wait for the pipe, as no key is awaited in this run
        ;;
    'never ends')
        answer "[ANY KEY]" Space
        wait_until printer_pipe_closed
        wait_until key_awaited  # the wait for the command: the pipe is closed
        ;;
    esac
    Children=$(pgrep -P "$(viewer_pid)" | tr '\n' ' ')
    Start=$(now_us)
    kill -TERM "$(viewer_pid)"
    wait_for_status
    Took=$(($(now_us) - Start))
    [ -n "$Children" ] && kill -KILL $Children 2> /dev/null
    [ "$STATUS" = 143 ] || fail "SIGTERM, $Name: status $STATUS, not 143"
    ((Took < 1000000)) || fail "SIGTERM, $Name: ended after $Took microseconds"
    echo "SIGTERM, $Name: the status was seen after $((Took / 1000)) ms"
    modes_as_before "SIGTERM, $Name"
    rm -f PRN.TXT
done
echo "PASS: viewer printer"
