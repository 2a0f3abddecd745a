#!/usr/bin/env bash
# The probe in a real 80 x 25 terminal: the reverse row, code page 437 glyphs, escape sequences
# in the program's text shown as glyphs and never obeyed, keys decoded into PC codes, a resize to
# a smaller terminal and back, and the terminal given back as found with the last screen shown
# once above the prompt; the glyphs' ASCII stand-ins in a locale that is not UTF-8.
set -u
source "$(dirname "$0")/lib/tmux.sh"

Title=" ORVEX TERMINAL PROBE$(printf '%57s' '')<>"
UpperHalfRow="áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
BoxRow="└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
EscapeRow="esc:←]0;PWNED|←[31mred|←[2J|←c|end"
Notice="ORVEX needs a terminal of at least 80 x 24"

# A colour or other SGR parameter besides reverse video and the default colours.

start_pane
save_terminal_modes "$WORK/modes.before"
TitleBefore=$(pane_title)

run_in_pane "$PROBE"
wait_for_text "keys:"

Row0=$(screen_with_attributes | head -1)
[[ $Row0 == $'\e[7m'"$Title"* ]] || fail "row 0 is not the title in reverse video: $(printf %q "$Row0")"
[ "$(row 7)" = "$UpperHalfRow" ] || fail "bytes A0-BF do not show as their glyphs: $(row 7)"
[ "$(row 8)" = "$BoxRow" ] || fail "bytes C0-DF do not show as box drawing: $(row 8)"

[ "$(row 10)" = "$EscapeRow" ] || fail "escape sequences do not show as glyphs: $(row 10)"
[ "$(pane_title)" = "$TitleBefore" ] || fail "the pane title changed to: $(pane_title)"
colour_shown && fail "a colour reached the terminal"
[ "$(row 0)" = "$Title" ] || fail "the screen was cleared or reset"

tm send-keys Down
wait_for_text "keys: 0 80"
tm send-keys C-j
wait_for_text "keys: 0 80 10"

# Smaller than 80 x 24: what fits, and the notice in reverse video on the last row.
tm resize-window -x 60 -y 20
notice_on_row_19() { screen_with_attributes | sed -n 20p | grep -qF $'\e[7m'"$Notice"; }
wait_until notice_on_row_19
[ "$(row 0)" = "${Title:0:21}" ] || fail "row 0 does not show what fits: $(row 0)"
[ "$(row 8)" = "$BoxRow" ] || fail "row 8 is not kept in a small terminal: $(row 8)"
tm resize-window -x 80 -y 25
whole_screen_back() { [ "$(row 0)" = "$Title" ] && ! screen_has_text "$Notice"; }
wait_until whole_screen_back
[ "$(row 11)" = "keys: 0 80 10" ] || fail "the keys row was not redrawn: $(row 11)"

tm send-keys q
wait_for_status
[ "$STATUS" = 0 ] || fail "the probe ended with status $STATUS, not 0"

# The last screen stays above the prompt, reverse row included, and only once.
[ "$(row 11)" = "keys: 0 80 10" ] || fail "the last screen is not visible after the end"
[[ $(screen_with_attributes | head -1) == $'\e[7m'"$Title"* ]] || fail "the last screen lost its reverse row"
Copies=$(tm capture-pane -p -S - | grep -c "ORVEX TERMINAL PROBE")
[ "$Copies" = 1 ] || fail "the last screen shows $Copies times"

modes_as_before "after the end"

# In a locale whose characters are not UTF-8 every glyph is its plain ASCII stand-in: no byte of
# a UTF-8 character reaches a terminal that would show it as two or three others.
run_in_pane "LC_ALL=C $PROBE"
# The last run's screen still shows "keys:" until the shell clears it: wait for this run's own row.
wait_for_text "aiounNao?"
wait_for_text "keys:"
[[ $(screen_with_attributes | head -1) == $'\e[7m'"$Title"* ]] || fail "C locale: row 0 is not the title in reverse video"
[ "$(row 7)" = "aiounNao?--??!<>###|++++++|+++++" ] || fail "C locale: bytes A0-BF: $(row 7)"
[ "$(row 8)" = "++++-++++++++-+++++++++++++#####" ] || fail "C locale: bytes C0-DF: $(row 8)"
[ "$(row 10)" = "esc:<]0;PWNED|<[31mred|<[2J|<c|end" ] || fail "C locale: escape sequences: $(row 10)"
tm send-keys q
wait_for_status
[ "$STATUS" = 0 ] || fail "C locale: the probe ended with status $STATUS, not 0"
modes_as_before "C locale, after the end"
echo "terminal drawing: passed"
