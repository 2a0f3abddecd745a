#!/usr/bin/env bash
# KOMBIX showing a help file written by today's editor in UTF-8: curly quotes, dashes, the euro
# sign, the ellipsis and oe show as themselves on a terminal in a UTF-8 locale, in the cells the
# stand-in took, and stay in the last screen left above the prompt; in the C locale the same cells
# show the stand-in's ASCII character, and the rows keep their width either way.
set -u
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/viewer.sh"

printf 'Rev \u2013 3\r\n3\r\n~\r\n 1 \u201cPrices\u201d in \u20ac|\r\n 2 Two\r\n~\r\n\u2018K\u0153ln\u2019 \u2026 \u20ac 5|\r\n~\r\nTWO\r\n~\r\n' \
    > "$WORK/KOMBIX.HLP"

start_pane
# locale, the menu row, the section row (a bar marks the last column written)
while IFS='|' read -r Locale Menu Section; do
    start_viewer "env LC_ALL=$Locale $KOMBIX"
    answer "ENTER A MENU OPTION" 1
    wait_for_text "Pause between screens (Y/N)?"
    screen | grep -qx -- " 1 $Menu|" || fail "$Locale: no menu row \" 1 $Menu|\""
    answer "Pause between screens (Y/N)?" n
    wait_for_text "[ANY KEY]"
    screen | grep -qx -- "$Section|" || fail "$Locale: no section row \"$Section|\""
    answer "[ANY KEY]" Space
    answer "ENTER A MENU OPTION" q
    wait_for_status
    [ "$STATUS" = 0 ] || fail "$Locale: status $STATUS, not 0"
    # The last screen above the prompt shows the same.
    screen | grep -qx -- " 1 $Menu|" || fail "$Locale: the last screen lacks \" 1 $Menu|\""
done <<CASES
C.UTF-8|“Prices” in €|‘Kœln’ … € 5
C|#Prices# in #|#K#ln# # # 5
CASES
echo "PASS: viewer UTF-8 characters"
