# Shared by the viewer's fault scripts, after lib/tmux.sh: a viewer started in the pane with its
# process id kept, keys typed only once it waits for them, and a help file with a long section.

KOMBIX=$BUILD_DIR/KOMBIX
[ -x "$KOMBIX" ] || fail "KOMBIX is not built: $KOMBIX"

# Runs a viewer command line in $WORK in the pane and keeps its process id in $WORK/viewer.pid.
start_viewer() {
    rm -f "$WORK/viewer.pid"
    run_in_pane "cd $WORK && sh -c 'echo \$\$ > viewer.pid; exec $1'"
    wait_until test -s "$WORK/viewer.pid"
}
viewer_pid() { cat "$WORK/viewer.pid"; }

# The viewer sleeps in its wait for input. Keys typed before it waits may be discarded as typed
# ahead, as the PC discards them, so a key is sent only then.
key_awaited() { grep -q poll "/proc/$(viewer_pid)/wchan" 2>/dev/null; }

# Waits for the text on the screen and for the key wait, then types the key.
answer() {
    wait_for_text "$1"
    wait_until key_awaited
    tm send-keys "$2"
}

# The viewer of write_long_help_file's file waits at its menu, or at the first [MORE] of section 2
# shown with pauses.
wait_at_menu() {
    wait_for_text "ENTER A MENU OPTION (or P for PRINTER):"
    wait_until key_awaited
}
wait_at_more() {
    answer "ENTER A MENU OPTION (or P for PRINTER):" 2
    answer "Pause between screens (Y/N)?" y
    wait_for_text "[MORE]"
    wait_until key_awaited
}

# Starts KOMBIX in the pane with the printer device chosen by ORVEX_PRINTER.
start_printing_viewer() {
    type_line "export ORVEX_PRINTER='$1'"
    start_viewer "$KOMBIX"
}

# Keys for one printer run: the section (or a for all), pauses or not.
print_run() {
    answer "ENTER A MENU OPTION (or P for PRINTER):" p
    answer "(or S for SCREEN)" "$1"
    answer "then press any key" Space
    answer "Pause between pages (Y/N)?" "$2"
}

# $1 with a menu of two sections; section 2 holds $2 lines "LINE nnnnnnn" (from 1), so it is
# longer than a screenful, than a pipe holds and, for millions of lines, than a moment of output.
write_long_help_file() {
    {
        printf 'Issue A\r\n3\r\nPRINTOK\r\n~\r\n 1 Short\r\n 2 Long\r\n~\r\nSHORT\r\n~\r\n'
        seq -f 'LINE %07.0f' 1 "$2" | sed 's/$/\r/'
        printf '~\r\n'
    } > "$1"
}
