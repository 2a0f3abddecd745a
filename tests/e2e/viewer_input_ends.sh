#!/usr/bin/env bash
# KOMBIX with redirected standard streams that end, are closed or refuse bytes: keys that run out
# at the menu or at [MORE], no keys at all, a closed or unreadable standard input, and console
# output whose reader has gone, that is closed or full. Each run ends with its defined status and
# nothing hangs; with the terminal as output, the end of piped keys gives the terminal back as it
# was.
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

# Console output that cannot be written ends the program as it ends a Unix tool: a reader that
# has gone by SIGPIPE (the keys never run out here), a closed output or a full device with the
# status of an output that cannot be used and the reason on standard error.
timeout 20 bash -c 'yes | "$1" | head -c 100 > head.out; echo "${PIPESTATUS[*]}" > pipeline.status' - "$KOMBIX"
[ $? = 0 ] || fail "yes | KOMBIX | head -c 100 did not end"
[ "$(cut -d' ' -f2 pipeline.status)" = 141 ] || fail "yes | KOMBIX | head -c 100: statuses $(cat pipeline.status)"
[ "$(wc -c < head.out)" = 100 ] || fail "yes | KOMBIX | head -c 100: head read $(wc -c < head.out) bytes"
while IFS='|' read -r Output Reason; do
    case $Output in
    closed) printf '2n q' | timeout 20 "$KOMBIX" >&- 2> err ;;
    full) printf '2n q' | timeout 20 "$KOMBIX" > /dev/full 2> err ;;
    esac
    Status=$?
    [ "$Status" = 4 ] || fail "console output $Output: status $Status, not 4"
    [ "$(cat err)" = "KOMBIX: standard output cannot be written: $Reason" ] || fail "console output $Output: standard error says: $(cat err)"
done <<'CASES'
closed|Bad file descriptor
full|No space left on device
CASES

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
modes_as_before "piped keys ending at [MORE]"
# Standard input closed with the terminal as output: the menu is drawn, the wait ends at once.
run_in_pane "cd $WORK && $KOMBIX <&-"
wait_for_status
[ "$STATUS" = 3 ] || fail "standard input closed: status $STATUS, not 3"
screen_has_text "ENTER A MENU OPTION (or P for PRINTER):" || fail "standard input closed: the menu is not left visible"
modes_as_before "standard input closed"
echo "PASS: viewer input ends"
