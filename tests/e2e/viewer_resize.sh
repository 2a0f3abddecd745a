#!/usr/bin/env bash
# KOMBIX in a terminal made smaller than 80 x 24 and grown again, while section output runs and
# at [MORE]: the smaller terminal shows the top left of the screen with the notice on its last
# row, and once it is 80 x 25 again the screen is exactly the PC screen, with no cell left over
# from the resize.
set -u
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/viewer.sh"
Notice="KOMBIX needs a terminal of at least 80 x 24"
Lines=2000000
write_long_help_file "$WORK/KOMBIX.HLP" $Lines

# The screenful of section 2 whose first line is $1 with pauses: the legend, a blank row, 20
# lines and the prompt $2.
expected_screenful() {
    printf '  ORVEX Output of KOMBIX.HLP                  P  pauses output     Q  quits\n\n'
    seq -f 'LINE %07.0f' "$1" $(($1 + 19))
    printf '[%s]\n' "$2"
}

resize() { tm resize-window -x "$1" -y "$2"; }
notice_on_last_row() { [ "$(row $(($1 - 1)))" = "$Notice" ]; }
screen_is() { [ "$(screen)" = "$1" ]; }

shrink_and_grow() {
    resize 70 20
    wait_until pane_is 70x20
    wait_until notice_on_last_row 20
    resize 80 25
    wait_until pane_is 80x25
}

start_pane

# While output runs without pauses: the resizes land in the middle of it, and the end of the
# output stands as the PC has it.
start_viewer "$KOMBIX"
answer "ENTER A MENU OPTION" 2
answer "Pause between screens (Y/N)?" n
shrink_and_grow
shrink_and_grow
wait_for_text "[ANY KEY]"
# Without pauses the lines scroll the legend away: the last 23 lines, a blank row, [ANY KEY].
wait_until screen_is "$(seq -f 'LINE %07.0f' $((Lines - 22)) $Lines; printf '\n[ANY KEY]')"
answer "[ANY KEY]" Space
answer "ENTER A MENU OPTION" q
wait_for_status

# At [MORE] (the pause answer is asked once a run).
start_viewer "$KOMBIX"
answer "ENTER A MENU OPTION" 2
answer "Pause between screens (Y/N)?" y
First=$(expected_screenful 1 MORE)
wait_until screen_is "$First"
wait_until key_awaited
resize 70 20
wait_until pane_is 70x20
wait_until notice_on_last_row 20
[ "$(row 2)" = "LINE 0000001" ] || fail "the smaller terminal does not show the top left of the screen"
resize 80 25
wait_until pane_is 80x25
wait_until screen_is "$First"

# The next screenful after a resize at [MORE].
answer "[MORE]" Space
wait_until screen_is "$(expected_screenful 21 MORE)"
answer "[MORE]" q
answer "ENTER A MENU OPTION" q
wait_for_status
[ "$STATUS" = 0 ] || fail "status $STATUS, not 0"
echo "PASS: viewer resize"
