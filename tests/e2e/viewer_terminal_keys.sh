#!/usr/bin/env bash
# The terminal's own keys, whatever sequences they send: every key without a character pages on
# at "[MORE]". First in the tmux-256color pane, the keys as tmux sends them; then with TERM set
# to cons25 (the FreeBSD console: its F1 is how other terminals begin a mouse report, its Page
# Up, Page Down and Insert are no keys of theirs), each key's sequence from its terminfo entry
# typed as raw bytes, which the viewer takes as the keys that entry names.
set -u
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/viewer.sh"
ORVEX=$BUILD_DIR/ORVEX
write_long_help_file "$WORK/KEYS.HLP" 2000

first_line() { screen | grep -m 1 -o 'LINE [0-9]*'; }
paged_on_from() { [ "$(first_line)" != "$1" ] && screen_has_text "[MORE]"; }
# At "[MORE]", sends the key (tmux send-keys arguments after its name) and waits for the next
# screenful.
page_on_with() {
    local Name=$1 Before
    shift
    wait_for_text "[MORE]"
    wait_until key_awaited
    Before=$(first_line)
    tm send-keys "$@"
    wait_until paged_on_from "$Before" "$Name"
}

quit_viewer() {
    answer "[MORE]" q
    answer "ENTER A MENU OPTION" q
    wait_for_status
    [ "$STATUS" = 0 ] || fail "$1: status $STATUS after quitting, not 0"
}

start_pane
start_viewer "$ORVEX keys"
wait_at_more
for Key in Up Down Left Right Home End PageUp PageDown IC DC F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 F11 F12; do
    page_on_with "$Key" "$Key"
done
quit_viewer tmux-256color

start_viewer "env TERM=cons25 $ORVEX keys"
wait_at_more
for Capability in kcuu1 kcud1 kcub1 kcuf1 khome kend kpp knp kich1 kf1 kf2 kf3 kf4 kf5 kf6 kf7 kf8 kf9 kf10 kf11 kf12; do
    Bytes=$(tput -T cons25 "$Capability" | od -An -tx1)
    [ -n "$Bytes" ] || fail "the cons25 entry has no $Capability"
    # shellcheck disable=SC2086 # one argument per byte
    page_on_with "cons25 $Capability" -H $Bytes
done
quit_viewer cons25
echo "PASS: the keys of tmux and of the cons25 entry page on"
