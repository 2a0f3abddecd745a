#!/usr/bin/env bash
# KOMBIX with redirected standard streams that end, are closed or refuse bytes: keys that run out
# at the menu or at [MORE], no keys at all, a closed or unreadable standard input, and console
# output that is closed or full. Each run ends with its defined status and nothing hangs; with the
# terminal as output, the end of piped keys gives the terminal back as it was.
set -u
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/viewer.sh"
write_long_help_file "$WORK/KOMBIX.HLP" 100
cd "$WORK" || fail "no work directory"

# Console to a file. Keys (printf form), what standard input is, exit status, the console's last
# bytes (line ends left out).
while IFS='|' read -r Keys Input Expected Ending; do
    case $Input in
    pipe) printf "$Keys" | timeout 20 "$KOMBIX" > out ;;
    closed) timeout 20 "$KOMBIX" <&- > out ;;
    null) timeout 20 "$KOMBIX" < /dev/null > out ;;
    directory) timeout 20 "$KOMBIX" < . > out ;;
    esac
    Status=$?
    [ "$Status" = "$Expected" ] || fail "keys '$Keys' from $Input: status $Status, not $Expected"
    Last=$(tail -c 200 out | tr -d '\r\n')
    [[ $Last == *"$Ending" ]] || fail "keys '$Keys' from $Input: the console ends $(tail -c 40 out | od -c)"
done <<'CASES'
|pipe|3|ENTER A MENU OPTION (or P for PRINTER): 
2y|pipe|3|[MORE]
2n q|pipe|0|ENTER A MENU OPTION (or P for PRINTER): Q
|closed|3|ENTER A MENU OPTION (or P for PRINTER): 
|null|3|ENTER A MENU OPTION (or P for PRINTER): 
|directory|3|ENTER A MENU OPTION (or P for PRINTER): 
CASES

# Console output closed, or a device that is full: the viewer goes on to the end all the same.
printf '2n q' | timeout 20 "$KOMBIX" >&-
[ $? = 0 ] || fail "console output closed: status not 0"
printf '2n q' | timeout 20 "$KOMBIX" > /dev/full
[ $? = 0 ] || fail "console output to a full device: status not 0"

# Piped keys with the terminal as output: the keys end at [MORE], the terminal is given back.
start_pane
save_terminal_modes "$WORK/modes.before"
mkfifo "$WORK/keys"
start_viewer "$KOMBIX < $WORK/keys"
exec 3> "$WORK/keys"
printf '2y' >&3
wait_for_text "[MORE]"
exec 3>&-
wait_for_status
[ "$STATUS" = 3 ] || fail "piped keys ending at [MORE]: status $STATUS, not 3"
screen_has_text "LINE 0000020" || fail "piped keys ending at [MORE]: the last screen is not left visible"
save_terminal_modes "$WORK/modes.after"
cmp -s "$WORK/modes.before" "$WORK/modes.after" || fail "piped keys ending at [MORE]: terminal modes differ"
# Standard input closed with the terminal as output: the menu is drawn, the wait ends at once.
run_in_pane "cd $WORK && $KOMBIX <&-"
wait_for_status
[ "$STATUS" = 3 ] || fail "standard input closed: status $STATUS, not 3"
screen_has_text "ENTER A MENU OPTION (or P for PRINTER):" || fail "standard input closed: the menu is not left visible"
save_terminal_modes "$WORK/modes.after"
cmp -s "$WORK/modes.before" "$WORK/modes.after" || fail "standard input closed: terminal modes differ"
echo "PASS: viewer input ends"
