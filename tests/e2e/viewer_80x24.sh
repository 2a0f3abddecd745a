#!/usr/bin/env bash
# The viewer in a terminal of 80 x 24, the most common size: no notice, and wherever on the PC's
# 25 rows they stand, the prompts, "[MORE]", "[ANY KEY]" and the printer's status lines are in
# view, through the menu, a section longer than a screenful, all sections paged and run on, a
# printer run, the usage screen and the fatal file error. On the way, PgDn, the arrows and F5
# are refused at the menu (no quit, no printer, no usage screen), and PgDn, Space and the Down
# arrow page on at "[MORE]".
set -u
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/viewer.sh"
ORVEX=$BUILD_DIR/ORVEX
Notice="ORVEX needs a terminal of at least 80 x"
Title="  ORVEX  MS-DOS/PC-DOS Extended Version  4.02 [#8h89], (c) ORVEX developers 2026"
Legend="  ORVEX Output of EDGE.HLP                  P  pauses output     Q  quits"
Prompt="ENTER A MENU OPTION (or P for PRINTER):"
Printing=yes
grep -q '^ORVEX_PRINTER:STRING=PRN.TXT$' "$BUILD_DIR/CMakeCache.txt" || Printing=

# Eighteen menu lines put the first prompt on the PC's bottom row. Section 1 fills the rows down
# to row 19; two empty sections add two blank lines, so the first "[MORE]" of all sections
# stands on the bottom row too. Section 4 is longer than a screenful.
{
    printf 'Edge 01/01/27\r\n5\r\nPRINTOK\r\nTITLE: EDGE\r\n~\r\n'
    seq -f ' Menu line %02.0f' 1 18 | sed 's/$/\r/'
    printf '~\r\n'
    seq -f 'S1-%02.0f' 1 18 | sed 's/$/\r/'
    printf '~\r\n~\r\n~\r\n'
    seq -f 'S4-%02.0f' 1 30 | sed 's/$/\r/'
    printf '~\r\n'
} > "$WORK/EDGE.HLP"

bottom_row_is() { [ "$(row 23)" = "$1" ]; }
row_is() { [ "$(row "$1")" = "$2" ]; }
expect_row() { [ "$(row "$1")" = "$2" ] || fail "row $1 is not \"$2\": \"$(row "$1")\""; }
no_notice() { ! screen_has_text "$Notice" || fail "the notice is shown at 80 x 24"; }

# The viewer's read calls so far: a key typed is read before the next wait.
reads() { awk '/^syscr/ { print $2 }' "/proc/$(viewer_pid)/io" 2>/dev/null; }
reads_changed() { [ "$(reads)" != "$1" ]; }
# Types a key once the viewer waits for one, then waits until it has read the key and waits
# again: a key that ends nothing.
press() {
    wait_until key_awaited
    local Before
    Before=$(reads)
    tm send-keys "$1"
    wait_until reads_changed "$Before"
    wait_until key_awaited
}

start_pane
tm resize-window -x 80 -y 24
wait_until pane_is 80x24

start_viewer "$ORVEX edge"
# The prompt on the PC's bottom row: the blank row under the title bar gives way.
wait_until bottom_row_is "$Prompt"
expect_row 0 "$Title"
expect_row 1 "Text file date: Edge 01/01/27"
expect_row 2 ""
expect_row 3 " Menu line 01"
no_notice

# Keys without a character at the menu are refused, whatever letter shares their scan code.
for Key in PageDown Down Up Left Right Home F5 F7; do press "$Key"; done
wait_until row_is 22 'Enter Valid Choice ("Q" to quit)'
expect_row 23 "$Prompt"
screen_has_text "ORVEX.COM displays" && fail "a key without a character showed the usage screen"
[ -e "$WORK/PRN.TXT" ] && fail "a key without a character printed"

# All sections, paged: the pause question on the bottom row, then "[MORE]" on the PC's bottom
# row under the legend (the blank row under the legend gives way).
press a
wait_until bottom_row_is "Pause between screens (Y/N)?"
press y
wait_until bottom_row_is "[MORE]"
expect_row 0 "$Legend"
expect_row 1 "S1-01"
# PgDn: the next screenful, "[MORE]" on the PC's row 22 with the PC's rows 0 to 23 shown.
press PageDown
wait_until row_is 22 "[MORE]"
expect_row 1 ""
expect_row 2 "S4-02"
# The Down arrow: the rest, and "[ANY KEY]".
press Down
wait_until row_is 12 "[ANY KEY]"
expect_row 2 "S4-22"
press PageDown
wait_until row_is 22 "$Prompt"

# One section longer than a screenful: Space at "[MORE]", then Enter at "[ANY KEY]".
press 4
wait_until row_is 22 "Pause between screens (Y/N)?"
press y
wait_until row_is 22 "[MORE]"
expect_row 21 "S4-20"
press Space
wait_until row_is 13 "[ANY KEY]"
expect_row 12 ""
expect_row 11 "S4-30"
press Enter
wait_until row_is 22 "$Prompt"

# All sections run on: the text scrolls, and "[ANY KEY]" stands on the bottom row.
press a
press n
wait_until bottom_row_is "[ANY KEY]"
expect_row 21 "S4-30"
no_notice
press Space
wait_until row_is 22 "$Prompt"

# A printer run with pauses: the ready prompt, the pause question and every status line with
# its ready prompt are in view; keys without a character answer them.
if [ -n "$Printing" ]; then
    press p
    press a
    wait_for_text "then press any key..."
    press F1
    wait_for_text "Pause between pages (Y/N)?"
    press y
    wait_until row_is 2 "Cover page printed...  [Press Any Key When Printer Ready]"
    for Section in 1 2 3 4; do
        press Down
        wait_until row_is 2 "Section $Section of 4 printed..."
        expect_row 3 "[Press Any Key When Printer Ready]"
    done
    press PageDown
    wait_until row_is 22 "$Prompt"
    grep -q "S4-30" "$WORK/PRN.TXT" || fail "section 4 was not printed"
fi

tm send-keys q
wait_for_status
[ "$STATUS" = 0 ] || fail "status $STATUS after Q, not 0"
screen_has_text "$Prompt Q" || fail "the last screen is not left visible"

# The usage screen and the fatal file error screen, whole.
run_in_pane "cd $WORK && $ORVEX '?'"
wait_for_status
[ "$STATUS" = 0 ] || fail "status $STATUS after the usage screen, not 0"
screen_has_text 'ORVEX.COM displays special menu-driven text files whose names end with ".HLP".' ||
    fail "the usage screen's first line"
screen_has_text "For DEFAULT help file (MAINHELP.HLP), simply type..." || fail "the usage screen's last lines"
run_in_pane "cd $WORK && $ORVEX absent"
wait_for_status
[ "$STATUS" = 1 ] || fail "status $STATUS after the fatal file error, not 1"
screen_has_text "ABSENT.HLP not found or contains format error" || fail "the fatal file error screen"
echo "PASS: viewer at 80 x 24"
