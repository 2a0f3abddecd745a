#!/usr/bin/env bash
# The Debian package as a new user meets it. Run as root by .ci/run: it installs into this machine.
# lintian finds no error and no warning; `apt-get install ./orvex_*.deb` installs it; every command
# runs from PATH under each of its names and tells the version; a short KOMBIX session runs on the
# installed demo file as an unprivileged user; man finds every page under each of its names; and
# `apt-get remove` leaves nothing of the package behind.
#   debian_package.sh BUILD_DIRECTORY SOURCE_DIRECTORY
set -euo pipefail
Build=$(cd "$1" && pwd) Source=$(cd "$2" && pwd)
Version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$Build/CPackConfig.cmake")
[ -n "$Version" ] || fail "no package version in $Build/CPackConfig.cmake"
fail() { echo "FAIL: $*" >&2; exit 1; }
# A user's command: an unprivileged account with a plain PATH, in a directory it may not write.
as_user() { (cd / && runuser -u nobody -- env PATH=/usr/local/bin:/usr/bin:/bin HOME=/nonexistent "$@"); }
installed() { dpkg-query -W -f='${Status}' orvex 2>/dev/null | grep -q "install ok installed"; }

rm -f "$Build"/orvex_*.deb
(cd "$Build" && cpack -G DEB > cpack.log 2>&1) || { cat "$Build/cpack.log"; fail "cpack failed"; }
Package=$(ls "$Build"/orvex_*.deb)
[[ ${Package##*/} == orvex_"$Version"_*.deb ]] || fail "the package ${Package##*/} is not of version $Version"

Contents=$(dpkg-deb -c "$Package")
for Path in usr/bin/{KOMBIX,PLIVANT,ORVEX,kombix,plivant,orvex,hlpcheck,hlpexport,hlp-language-server} \
            usr/share/doc/orvex/{copyright,changelog.gz} \
            usr/share/man/man1/{orvex,kombix,plivant,hlpcheck,hlpexport,hlp-language-server}.1.gz usr/share/man/man5/orvex-hlp.5.gz \
            usr/share/doc/orvex/examples/{KOMBIX,PLIVANT,MAINHELP}.HLP; do
    grep -qE " \./$Path( -> .*)?\$" <<< "$Contents" || fail "${Package##*/} lacks $Path"
done

echo "lintian ${Package##*/}"
lintian --allow-root --fail-on error,warning --display-info "$Package" || fail "lintian: errors or warnings above"

# What the package puts in place (files, links, directories), and which of them were there before.
if installed; then apt-get remove -y -qq orvex > /dev/null; fi  # left by a run that stopped half-way
mapfile -t Paths < <(awk '{ sub(/^\./, "", $6); sub(/\/$/, "", $6); if ($6 != "") print $6 }' <<< "$Contents")
declare -A Before
for Path in "${Paths[@]}"; do
    if [ -e "$Path" ] || [ -L "$Path" ]; then Before[$Path]=1; fi
done

trap 'installed && apt-get remove -y -qq orvex > /dev/null 2>&1' EXIT
(cd "$Build" && apt-get install -y -qq ./orvex_*.deb > /dev/null 2>&1) || fail "apt-get install ./orvex_*.deb failed"
installed || fail "the package is not installed after apt-get install"

mapfile -t Commands < <(dpkg -L orvex | sed -n 's|^/usr/bin/||p')
((${#Commands[@]})) || fail "the package holds no command"
for Command in "${Commands[@]}"; do
    [ "$(as_user sh -c "command -v $Command")" = "/usr/bin/$Command" ] || fail "$Command is not found in PATH"
    as_user man -I -w "$Command" > /dev/null || fail "man finds no page under the name $Command"
    Said=$(as_user "$Command" --version < /dev/null) || fail "$Command --version failed"
    grep -qF "$Version" <<< "$Said" || fail "$Command --version says \"$Said\", not version $Version"
done
echo "PASS: ${Commands[*]} from PATH, each with its manual page"

for Page in $(dpkg -L orvex | grep '^/usr/share/man/man'); do
    [ -f "$Page" ] || continue
    Name=${Page##*/} Name=${Name%.gz}
    as_user man -I -w "${Name##*.}" "${Name%.*}" > /dev/null || fail "man finds no page ${Name%.*}(${Name##*.})"
done
as_user man -I -P cat kombix 2>&1 | grep -q "KOMBIX" || fail "man kombix does not show the page"

KOMBIX_RUN="cd /usr/share/doc/orvex/examples && runuser -u nobody -- env PATH=/usr/bin:/bin kombix" \
    bash "$Source/tests/e2e/kombix_session.sh" "$Build" "$Source"

apt-get remove -y -qq orvex > /dev/null 2>&1 || fail "apt-get remove orvex failed"
! installed || fail "the package is still installed after apt-get remove"
for Path in "${Paths[@]}"; do
    if [ -e "$Path" ] || [ -L "$Path" ]; then
        [ -n "${Before[$Path]:-}" ] || fail "apt-get remove left $Path behind"
    fi
done
echo "PASS: the package installed, used and removed, ${#Paths[@]} paths and nothing left behind"
