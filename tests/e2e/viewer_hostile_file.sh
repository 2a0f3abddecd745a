#!/usr/bin/env bash
# KOMBIX showing a help file written to attack the terminal (escape and control sequences that
# set the title, clear the screen, change colours, reset the terminal) and one of binary noise:
# every byte shows as a glyph and none drives the terminal. The pane title, the colours and the
# terminal modes stay as they were, and the program ends normally.
set -u
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/viewer.sh"

Attack=$'esc:\e]0;PWNED\a|\e[31mred|\e[2J|\ec|\e[?1049l|\x9b31m|\e]52;c;eA==\a|\e[6n|end'
# Esc shows as its glyph; a bell changes no cell (the terminal's bell rings instead).
Shown="esc:←]0;PWNED|←[31mred|←[2J|←c|←[?1049l|¢31m|←]52;c;eA==|←[6n|end"
{
    printf 'Issue %s\r\n3\r\nPRINTOK\r\n~\r\n 1 %s\r\n 2 Noise\r\n~\r\n%s\r\n~\r\n' "$Attack" "$Attack" "$Attack"
    # Binary noise, the same every run, without Ctrl-Z (which would end the file at once).
    LC_ALL=C awk 'BEGIN { srand(7); for (i = 0; i < 100000; ++i) printf "%c", int(rand() * 256) }' | tr -d '\032'
    printf '\r\n~\r\n'
} > "$WORK/KOMBIX.HLP"

# A colour or other SGR parameter besides reverse video and the default colours.

start_pane
save_terminal_modes "$WORK/modes.before"
TitleBefore=$(pane_title)

start_viewer "$KOMBIX"
answer "ENTER A MENU OPTION" 1
wait_for_text "Pause between screens (Y/N)?"
# The date line wraps onto row 4.
[ "$(row 3)$(row 4)" = "Text file date: Issue $Shown" ] || fail "the date line does not show as glyphs: $(row 3)"
[ "$(row 6)" = " 1 $Shown" ] || fail "the menu line does not show as glyphs: $(row 6)"
answer "Pause between screens (Y/N)?" n
wait_for_text "[ANY KEY]"
[ "$(row 2)" = "$Shown" ] || fail "the section line does not show as glyphs: $(row 2)"
answer "[ANY KEY]" Space
answer "ENTER A MENU OPTION" 2
wait_for_text "[ANY KEY]"
colour_shown && fail "a colour reached the terminal"
answer "[ANY KEY]" Space
answer "ENTER A MENU OPTION" q
wait_for_status
[ "$STATUS" = 0 ] || fail "status $STATUS, not 0"
[ "$(pane_title)" = "$TitleBefore" ] || fail "the pane title changed to: $(pane_title)"
colour_shown && fail "a colour reached the terminal"
modes_as_before "after the end"
echo "PASS: viewer hostile file"
