#!/usr/bin/env bash
# The programs as Unix commands: --help and --version (-h, -V) print and exit 0 without touching
# the terminal, any other option is refused with status 5; ORVEX DIR/NAME shows a help file of another directory and re-opens it from there;
# a malformed help file leaves one line on standard error naming the file, the line and the
# fault; standard output redirected into the help file itself is refused before a byte is written.
set -u
source "$(dirname "$0")/lib/tmux.sh"
source "$(dirname "$0")/lib/viewer.sh"
SOURCE_DIR=${2:?source directory}
ORVEX=$BUILD_DIR/ORVEX
PLIVANT=$BUILD_DIR/PLIVANT
[ -x "$ORVEX" ] && [ -x "$PLIVANT" ] || fail "ORVEX or PLIVANT is not built"

VERSION=$(sed -n 's/^project(orvex VERSION \([0-9.]*\).*/\1/p' "$SOURCE_DIR/CMakeLists.txt")
start_pane
save_terminal_modes "$WORK/modes.before"
# --help and --version at the terminal: the text, status 0, no screen of the viewer, modes kept.
# program, argument, the first line printed
while IFS='|' read -r Program Argument FirstLine; do
    "$BUILD_DIR/$Program" "$Argument" > "$WORK/printed" || fail "$Program $Argument into a file: status $?"
    [ "$(head -1 "$WORK/printed")" = "$FirstLine" ] || fail "$Program $Argument printed: $(head -1 "$WORK/printed")"
    run_in_pane "$BUILD_DIR/$Program $Argument"
    wait_for_status
    [ "$STATUS" = 0 ] || fail "$Program $Argument: status $STATUS, not 0"
    screen_has_text "$(tail -1 "$WORK/printed")" || fail "$Program $Argument: its text is not on the terminal"
    screen_has_text "MS-DOS/PC-DOS" && fail "$Program $Argument drew the viewer's screen"
    modes_as_before "$Program $Argument"
done <<CASES
KOMBIX|--help|Usage: KOMBIX [-h | --help | -V | --version]
KOMBIX|-h|Usage: KOMBIX [-h | --help | -V | --version]
PLIVANT|--version|PLIVANT (ORVEX) $VERSION
ORVEX|-V|ORVEX (ORVEX) $VERSION
ORVEX|--help|Usage: ORVEX [NAME | DIR/NAME | ?]
CASES

# Any other argument that begins with "-": one line on standard error, status 5, the terminal
# untouched; after "--" it is the general build's name again.
for Program in KOMBIX ORVEX; do
    run_in_pane "$BUILD_DIR/$Program -x 2> $WORK/err"
    wait_for_status
    [ "$STATUS" = 5 ] || fail "$Program -x: status $STATUS, not 5"
    [ "$(cat "$WORK/err")" = "$Program: -x: unknown option ($Program --help lists the options)" ] ||
        fail "$Program -x, standard error: $(cat "$WORK/err")"
    screen_has_text "MS-DOS/PC-DOS" && fail "$Program -x drew the viewer's screen"
    modes_as_before "$Program -x"
done
run_in_pane "cd $WORK && $ORVEX -- -x 2> $WORK/err"
wait_for_status
[ "$STATUS" = 1 ] || fail "ORVEX -- -x: status $STATUS, not 1"
screen_has_text "-X.HLP not found or contains format error" || fail "ORVEX -- -x: no fatal screen for -X.HLP"
modes_as_before "ORVEX -- -x"

# ORVEX ../examples/KOMBIX from another directory shows KOMBIX.HLP, and each menu pass re-opens
# it from there.
mkdir -p "$WORK/examples" "$WORK/elsewhere"
cp "$SOURCE_DIR/examples/KOMBIX.HLP" "$WORK/examples/"
start_viewer "env -C elsewhere $ORVEX ../examples/KOMBIX"
wait_for_text "ENTER A MENU OPTION"
screen_has_text "Text file date: $(sed -n 3p "$WORK/examples/KOMBIX.HLP" | tr -d '\r')" ||
    fail "ORVEX ../examples/KOMBIX does not show KOMBIX.HLP"
answer "ENTER A MENU OPTION" 1
answer "Pause between screens (Y/N)?" n
answer "[ANY KEY]" Space
answer "ENTER A MENU OPTION" q
wait_for_status
[ "$STATUS" = 0 ] || fail "ORVEX ../examples/KOMBIX: status $STATUS, not 0"
modes_as_before "ORVEX ../examples/KOMBIX"

# A malformed help file: the fatal screen, status 1, and the line on standard error.
mkdir -p "$WORK/bad"
printf 'Rev 1\r\n; the count line follows\r\n0\r\n~\r\n 1 One\r\n~\r\nONE\r\n~\r\n' > "$WORK/bad/KOMBIX.HLP"
run_in_pane "cd $WORK/bad && $KOMBIX 2> $WORK/err"
wait_for_status
[ "$STATUS" = 1 ] || fail "malformed help file: status $STATUS, not 1"
screen_has_text "KOMBIX.HLP not found or contains format error" || fail "malformed help file: no fatal screen"
[ "$(cat "$WORK/err")" = "KOMBIX: KOMBIX.HLP:3: the count line \"0\" does not begin with a digit from 1 to 9" ] ||
    fail "malformed help file, standard error: $(cat "$WORK/err")"
modes_as_before "malformed help file"

# Standard output into the help file itself, also through a second name: refused, status 4, the
# file untouched. Into another file, the screen's bytes go there as ever.
mkdir -p "$WORK/good"
cp "$SOURCE_DIR/examples/KOMBIX.HLP" "$WORK/good/"
ln "$WORK/good/KOMBIX.HLP" "$WORK/good/SECOND.NAME"
cp "$WORK/good/KOMBIX.HLP" "$WORK/original"
for Target in KOMBIX.HLP SECOND.NAME; do
    (cd "$WORK/good" && "$KOMBIX" >> "$Target" < /dev/null 2> "$WORK/err")
    Status=$?
    [ "$Status" = 4 ] || fail "output into $Target: status $Status, not 4"
    cmp -s "$WORK/original" "$WORK/good/KOMBIX.HLP" || fail "output into $Target changed the help file"
    grep -qx "KOMBIX: KOMBIX.HLP: standard output is this help file itself: refused, nothing is written into it" \
        "$WORK/err" || fail "output into $Target, standard error: $(cat "$WORK/err")"
done
(cd "$WORK/good" && "$KOMBIX" > "$WORK/out" < /dev/null 2> "$WORK/err")
Status=$?
[ "$Status" = 3 ] || fail "output into a file: status $Status, not 3"
grep -q "Dedicated Version for File: KOMBIX.HLP" "$WORK/out" || fail "output into a file lacks the start-up lines"
[ ! -s "$WORK/err" ] || fail "output into a file: unexpected error output: $(cat "$WORK/err")"
echo "PASS: viewer command line"
