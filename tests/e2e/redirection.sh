#!/usr/bin/env bash
# Each standard stream redirected on its own: keys piped in and console bytes to a file come
# through unchanged; the end of piped keys while one is awaited ends the program with status 3;
# a terminal that only types is put into the key modes and given back; piped keys with the terminal
# as output still draw it, and safely.
set -u
source "$(dirname "$0")/lib/tmux.sh"

EscapeText=$'esc:\e]0;PWNED\a|\e[31mred|\e[2J|\ec|end'
BoxRow="└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"

# The console bytes the probe writes before its keys: the line end after the reverse row (which
# a video function wrote, so it is not here), every byte in lines of 32, the escape text.
{
    printf '\r\n'
    for ((Byte = 0; Byte < 256; ++Byte)); do
        printf "\\$(printf %03o "$Byte")"
        ((Byte % 32 == 31)) && printf '\r\n'
    done
    printf '%s\r\nkeys:' "$EscapeText"
} > "$WORK/expected.head"

# Piped keys, console to a file. Keys, exit status, the key codes the probe wrote.
while IFS='|' read -r Keys Expected Codes; do
    printf "$Keys" | "$PROBE" > "$WORK/out" 2> "$WORK/err"
    Status=$?
    [ "$Status" = "$Expected" ] || fail "keys '$Keys': status $Status, not $Expected"
    { cat "$WORK/expected.head"; printf '%s' "$Codes"; } > "$WORK/expected"
    cmp "$WORK/expected" "$WORK/out" || fail "keys '$Keys': the console bytes are not as written"
    [ ! -s "$WORK/err" ] || fail "keys '$Keys': unexpected error output: $(cat "$WORK/err")"
done <<'CASES'
ab q|0| 97 98 32
ab|3| 97 98
|3|
a\r\nb\rq|0| 97 13 10 98 13
\033[B\000q|0| 27 91 66 0
CASES

start_pane
save_terminal_modes "$WORK/modes.before"
# Keys from the terminal, console to a file: key modes (no Enter needed, Ctrl-J and Ctrl-S are
# keys, arrows are decoded), nothing drawn on the terminal, modes given back.
run_in_pane "$PROBE > $WORK/typed"
file_has_keys_line() { grep -qF "keys:" "$WORK/typed" 2>/dev/null; }
wait_until file_has_keys_line
tm send-keys x C-j C-s Down q
wait_for_status
[ "$STATUS" = 0 ] || fail "terminal keys to a file: status $STATUS, not 0"
[ "$(tail -c 20 "$WORK/typed")" = "keys: 120 10 19 0 80" ] ||
    fail "terminal keys to a file: $(tail -c 40 "$WORK/typed" | od -c)"
screen_has_text "ORVEX TERMINAL PROBE" && fail "the probe drew on the terminal although its output was a file"
modes_as_before "terminal keys to a file"

# Keys from a pipe that stays open, the terminal as output: drawn, and drawn safely.
mkfifo "$WORK/keys"
exec 3<>"$WORK/keys"
TitleBefore=$(pane_title)
run_in_pane "$PROBE < $WORK/keys"
wait_for_text "keys:"
printf 'ab' >&3
wait_for_text "keys: 97 98"
[[ $(screen_with_attributes | head -1) == $'\e[7m ORVEX TERMINAL PROBE'* ]] ||
    fail "piped keys: row 0 is not in reverse video"
[ "$(row 8)" = "$BoxRow" ] || fail "piped keys: bytes C0-DF do not show as box drawing: $(row 8)"
[ "$(row 10)" = "esc:←]0;PWNED|←[31mred|←[2J|←c|end" ] || fail "piped keys: escape text not shown as glyphs"
[ "$(pane_title)" = "$TitleBefore" ] || fail "piped keys: the pane title changed to: $(pane_title)"
printf 'q' >&3
wait_for_status
[ "$STATUS" = 0 ] || fail "piped keys to the terminal: status $STATUS, not 0"
exec 3>&-
modes_as_before "piped keys to the terminal"
echo "redirection: passed"
