#!/usr/bin/env bash
# KOMBIX under each kind of terminal type: one that cannot place the cursor (dumb) is refused at
# once with status 4 and the reason on standard error, no key awaited and the terminal as found;
# an unknown or unset TERM draws the screen with the built-in ANSI sequences (reverse title bar,
# keys decoded) and says so in one line on standard error after the terminal is given back; a
# type without a clear sequence still shows nothing but the viewer's screen.
set -u
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/viewer.sh"
SOURCE_DIR=${2:?source directory}
cp "$SOURCE_DIR/examples/KOMBIX.HLP" "$WORK/"
Title="  ORVEX  MS-DOS/PC-DOS Extended Version  4.02 [#8h89], (c) ORVEX developers 2026"

start_pane
save_terminal_modes "$WORK/modes.before"

# The shell waits for the status: a program that waited for keys would never give one.
run_in_pane "cd $WORK && TERM=dumb $KOMBIX 2> $WORK/err"
wait_for_status
[ "$STATUS" = 4 ] || fail "TERM=dumb: status $STATUS, not 4"
[ "$(cat "$WORK/err")" = "KOMBIX: the terminal type 'dumb' cannot place the cursor: the screen cannot be drawn on it" ] ||
    fail "TERM=dumb, standard error: $(cat "$WORK/err")"
screen_has_text "MS-DOS/PC-DOS" && fail "TERM=dumb: the viewer's screen was drawn"
modes_as_before "TERM=dumb"

# environment, the line on standard error
while IFS='|' read -r Environment Line; do
    run_in_pane "cd $WORK && $Environment $KOMBIX 2> $WORK/err"
    wait_for_text "ENTER A MENU OPTION (or P for PRINTER):"
    [ "$(row 0)" = "$Title" ] || fail "$Environment: the title bar: $(row 0)"
    screen_with_attributes | head -1 | grep -q $'\e\[7m' || fail "$Environment: the title bar is not in reverse video"
    [ -s "$WORK/err" ] && fail "$Environment: standard error written while the screen is drawn"
    # An arrow key is a key without a character, refused at the menu with the bell and a message.
    tm send-keys Down
    wait_for_text "Enter Valid Choice"
    tm send-keys q
    wait_for_status
    [ "$STATUS" = 0 ] || fail "$Environment: status $STATUS, not 0"
    [ "$(cat "$WORK/err")" = "$Line" ] || fail "$Environment, standard error: $(cat "$WORK/err")"
    screen_has_text "ENTER A MENU OPTION (or P for PRINTER): Q" || fail "$Environment: the last screen is not left visible"
    modes_as_before "$Environment"
done <<CASES
TERM=no-such-terminal|KOMBIX: the terminal type 'no-such-terminal' is unknown: the screen was drawn with built-in ANSI sequences
env -u TERM|KOMBIX: TERM is not set: the screen was drawn with built-in ANSI sequences
TERM=|KOMBIX: TERM is not set: the screen was drawn with built-in ANSI sequences
CASES

# A type without a clear sequence (nor a screen of its own): the rows are blanked one by one, so
# nothing of what the terminal showed before stays beside the viewer's screen.
printf 'noclear|without clear or an alternate screen,\n\tclear@, smcup@, rmcup@, use=xterm,\n' > "$WORK/noclear.src"
tic -o "$WORK/terminfo" "$WORK/noclear.src" || fail "tic cannot compile the test's entry"
run_in_pane "cd $WORK && seq -f 'OLD %g' 1 30 && TERMINFO=$WORK/terminfo TERM=noclear $KOMBIX 2> $WORK/err"
wait_for_text "ENTER A MENU OPTION (or P for PRINTER):"
[ "$(row 0)" = "$Title" ] || fail "TERM=noclear: the title bar: $(row 0)"
screen_has_text "OLD" && fail "TERM=noclear: the terminal's old text stays beside the screen"
tm send-keys q
wait_for_status
[ "$STATUS" = 0 ] || fail "TERM=noclear: status $STATUS, not 0"
[ -s "$WORK/err" ] && fail "TERM=noclear, standard error: $(cat "$WORK/err")"
modes_as_before "TERM=noclear"
echo "PASS: terminal types"
