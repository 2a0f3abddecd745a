# Shared by the end-to-end scripts: a private tmux server with one 80 x 25 pane running a plain
# shell, typing into it, reading it back, and waiting for what it shows with a bounded number of
# tries. Source it with the build directory and the source directory as $1 and $2.

BUILD_DIR=${1:?build directory}
PROBE=$BUILD_DIR/tests/orvex_probe
SOCKET=orvex-$$
WORK=$(mktemp -d)
TRIES=300        # polls before a wait gives up
POLL_PAUSE=0.05  # seconds between two polls

# tmux measures character widths in its own locale; it must know UTF-8.
export LC_ALL=C.UTF-8
unset TMUX

tm() { tmux -L "$SOCKET" -f /dev/null "$@"; }

cleanup() {
    tm kill-server >/dev/null 2>&1
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    if tm has-session >/dev/null 2>&1; then
        echo "--- the pane shows:" >&2
        tm capture-pane -p >&2
    fi
    exit 1
}

[ -x "$PROBE" ] || fail "the probe is not built: $PROBE"

# Starts the pane: a shell without start-up files, with the given TERM (tmux-256color unless
# named) and a UTF-8 locale. Before each prompt the shell reports the status of the run that $R
# names, if any: a run that a signal ended stops the rest of its command line, as it should.
start_pane() {
    local TerminalType=${1:-tmux-256color}
    local Report='S=$?; [ -n "$R" ] && echo "$R status=$S"; R='
    tm new-session -d -x 80 -y 25 \
        "env -u LC_ALL TERM=$TerminalType LANG=C.UTF-8 PS1='$ ' HISTFILE= PROMPT_COMMAND='$Report' bash --norc --noprofile" \; \
        set -g status off || fail "tmux did not start"
    wait_until pane_is_80_by_25
    wait_until screen_matches '^\$'
}

pane_is_80_by_25() { [ "$(tm display -p '#{pane_width}x#{pane_height}')" = 80x25 ]; }

# Types a line into the pane's shell and presses Enter.
type_line() {
    tm send-keys -l "$1"
    tm send-keys Enter
}

screen() { tm capture-pane -p; }
# The screen with its attributes as escape sequences.
screen_with_attributes() { tm capture-pane -p -e; }
# Row N (0 to 24) of the pane.
row() { screen | sed -n "$(($1 + 1))p"; }
pane_title() { tm display -p '#{pane_title}'; }

# Polls a command until it succeeds; fails the test after TRIES polls.
wait_until() {
    local Try
    for ((Try = 0; Try < TRIES; ++Try)); do
        "$@" && return 0
        sleep "$POLL_PAUSE"
    done
    fail "timed out waiting until: $*"
}

screen_has_text() { screen | grep -qF -- "$1"; }
screen_matches() { screen | grep -qE -- "$1"; }
wait_for_text() { wait_until screen_has_text "$1"; }

# Runs a command line in the pane's shell on a cleared screen; the next prompt reports its exit
# status with the run's name, so an older report is never taken for it. The pane is reset before
# the line is typed, so no wait can take the last run's screen for this run's.
RUN=0
run_in_pane() {
    RUN=$((RUN + 1))
    tm send-keys -R \; clear-history
    type_line "clear; R=run$RUN; $1"
}
# Waits for the report of the last run and sets STATUS.
wait_for_status() {
    wait_until screen_matches "run$RUN status=[0-9]+"
    STATUS=$(screen | grep -oE "run$RUN status=[0-9]+" | cut -d= -f2)
}

# The terminal modes as the pane's shell sees them, written to the file named.
save_terminal_modes() {
    rm -f "$1"
    type_line "stty -g > $1"
    wait_until test -s "$1"
}

# Fails, saying what was under way, unless the terminal modes are those saved in
# $WORK/modes.before.
modes_as_before() {
    save_terminal_modes "$WORK/modes.now"
    cmp -s "$WORK/modes.before" "$WORK/modes.now" || fail "$1: terminal modes differ from before"
}

# The pane's size, as "COLUMNSxROWS".
pane_is() { [ "$(tm display -p '#{pane_width}x#{pane_height}')" = "$1" ]; }

# A colour (a foreground or background of SGR) reached the terminal.
colour_shown() { screen_with_attributes | grep -qE $'\e\\[([0-9]*;)*(3[0-8]|4[0-8]|9[0-7]|10[0-7])(;[0-9]*)*m'; }
