#!/usr/bin/env bash
# Lists the writable data that host objects define (the variables a run could leave behind for the
# next) and fails on any not in the allowed list: the host's state belongs in its record.
#
#   WritableData.sh OBJDUMP ALLOWED OBJECT...
set -euo pipefail
Objdump=$1 Allowed=$2
shift 2

# objdump -t: "ADDRESS FLAGS SECTION<tab>SIZE NAME". Writable sections are .data, .bss and the
# thread-local ones, with their suffixes, but not .data.rel.ro (read-only once relocated). The
# compiler's own reference to the exception personality (DW.ref.*) and AddressSanitizer's markers
# (__odr_asan.*) are no variables of ours.
Found=$("$Objdump" -t -C "$@" | awk -F '\t' '
    {
        Count = split($1, Head, " ")
        Section = Head[Count]
        if ($1 !~ / O / || Section !~ /^\.(data|bss|tdata|tbss)(\.|$)/ || Section ~ /^\.data\.rel\.ro/) next
        Name = $2
        sub(/^[0-9a-fA-F]+ +/, "", Name)
        sub(/^\.hidden +/, "", Name)
        if (Name !~ /^DW\.ref\./ && Name !~ /^__odr_asan/) print Name
    }' | sort -u)

Stray=$(comm -23 <(printf '%s\n' "$Found" | grep -v '^$' || true) <(grep -v -e '^#' -e '^$' "$Allowed" | sort -u))
if [[ -n $Stray ]]; then
    echo "writable data outside the host's record (move it into the record, or list it in $Allowed):"
    sed 's/^/  /' <<<"$Stray"
    exit 1
fi
echo "writable data of the host objects:"
sed 's/^/  /' <<<"$Found"
