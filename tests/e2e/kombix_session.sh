# A new user's session with KOMBIX on its demo help file in an 80 x 25 terminal: the start
# screen, a section paged with [MORE], back to the menu, Q; the terminal restored, status 0.
# KOMBIX_RUN, when set, is the command line that starts KOMBIX instead of the one built, in a
# directory that holds the demo file (for the installed package: its kombix from PATH).
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/viewer.sh"
SOURCE_DIR=${2:?source directory}
cp "$SOURCE_DIR/examples/KOMBIX.HLP" "$WORK/"

start_pane
save_terminal_modes "$WORK/modes.before"
run_in_pane "${KOMBIX_RUN:-cd $WORK && $KOMBIX}"
wait_for_text "ENTER A MENU OPTION (or P for PRINTER):"
[ "$(row 0)" = "  ORVEX  MS-DOS/PC-DOS Extended Version  4.02 [#8h89], (c) ORVEX developers 2026" ] ||
    fail "the title bar"
screen_with_attributes | head -1 | grep -q $'\e\[7m' || fail "the title bar is not in reverse video"
[ "$(row 2)" = "Dedicated Version for File: KOMBIX.HLP" ] || fail "the dedicated line"
[ "$(row 3)" = "Text file date: Revised 12/12/2026" ] || fail "the file date line"

# Section 7 is longer than a screenful.
tm send-keys 7
wait_for_text "Pause between screens (Y/N)?"
tm send-keys y
wait_for_text "[MORE]"
[ "$(row 22)" = "[MORE]" ] || fail "[MORE] is not on row 22"
row 0 | grep -q "Output of KOMBIX.HLP" || fail "the output legend"
[ "$(row 2)" = "READING A HELP FILE: THE KEYS" ] || fail "the section's first line on row 2"
tm send-keys Space
wait_for_text "[ANY KEY]"
tm send-keys Space
wait_until screen_matches '^ENTER A MENU OPTION \(or P for PRINTER\): ?$'
row 0 | grep -q "Extended Version" || fail "the title bar is not redrawn over the menu"

tm send-keys q
wait_for_status
[ "$STATUS" = 0 ] || fail "exit status $STATUS, not 0"
screen_has_text "ENTER A MENU OPTION (or P for PRINTER): Q" || fail "the last screen is not left visible"
modes_as_before "after the end"
echo "PASS: a KOMBIX session"
