#!/usr/bin/env bash
# The tree `cmake --install` lays out (and the package holds): every command in capitals has its
# lower-case name too, each name runs the same program and tells the build's version, man finds a
# page under exactly each name (as lintian asks, case counts), and every page names the version.
# The demo help files are installed in UTF-8 and read as the same text as their code page 437
# sources.
#   commands_and_pages.sh BUILD_DIRECTORY VERSION SOURCE_DIRECTORY
set -euo pipefail
Build=$1 Version=$2 Source=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

Root=$(mktemp -d "${TMPDIR:-/tmp}/orvex-install.XXXXXX")
trap 'rm -rf "$Root"' EXIT
DESTDIR=$Root cmake --install "$Build" --prefix /usr > /dev/null
Bin=$Root/usr/bin Man=$Root/usr/share/man

Names=()
for Command in "$Bin"/*; do Names+=("${Command##*/}"); done
((${#Names[@]})) || fail "nothing installed in $Bin"
for Name in "${Names[@]}"; do
    [ -x "$Bin/$Name" ] || fail "$Name is not an executable program"
    Lower=${Name,,}
    if [ "$Lower" != "$Name" ]; then
        [ -e "$Bin/$Lower" ] || fail "$Name has no lower-case command $Lower"
        [ "$(readlink -f "$Bin/$Lower")" = "$(readlink -f "$Bin/$Name")" ] || fail "$Lower is not the program $Name"
    fi
    Said=$("$Bin/$Name" --version < /dev/null) || fail "$Name --version failed"
    grep -qF "$Version" <<< "$Said" || fail "$Name --version says \"$Said\", not version $Version"
    # -I: the name's case counts, so KOMBIX needs a page (or a link) KOMBIX.1 of its own.
    man -I -M "$Man" -w "$Name" > /dev/null 2>&1 || fail "man finds no page under the name $Name"
done

for Page in "$Man"/man?/*; do
    zcat "$Page" | grep -q "^\.TH .*\"ORVEX $Version\"" || fail "${Page#"$Root"} does not name version $Version"
done
Examples=$Root/usr/share/doc/orvex/examples
for Original in "$Source"/examples/*.HLP; do
    Installed=$Examples/${Original##*/}
    [ -f "$Installed" ] || fail "${Original##*/} is not installed"
    iconv -f UTF-8 -t UTF-8 "$Installed" > /dev/null 2>&1 || fail "the installed ${Original##*/} is not UTF-8"
    cmp -s <("$Bin/hlpexport" --format text "$Original") <("$Bin/hlpexport" --format text "$Installed") ||
        fail "the installed ${Original##*/} does not read as the same text as its source"
    "$Bin/hlpcheck" "$Installed" || fail "hlpcheck finds faults in the installed ${Original##*/}"
done
echo "PASS: ${#Names[@]} commands, each with its page, version $Version; the demo help files in UTF-8"
