#!/usr/bin/env bash
# Checks the calls between the layers in the built objects: a symbol an object uses must be
# defined in its own folder, a folder below it, or outside our code, so a function of a higher
# layer called through a declaration of its own, without any include, fails the build too.
#
#   CheckCalls.sh TABLE NM OBJECT...
set -euo pipefail
Table=$1 Nm=$2
shift 2

"$Nm" -A -P "$@" | awk -v Table="$Table" '
# The source an object was compiled from, from the top of the tree: CMake keeps its path under the
# target folder (build/CMakeFiles/T.dir/menu/MainMenu.cpp.o, build/lsp/CMakeFiles/T.dir/X.cpp.o).
function SourceOf(Object) {
    gsub(/\/\.\//, "/", Object)
    Object = substr(Object, length(BuildDir) + 2)
    sub(/CMakeFiles\/[^\/]*\.dir\//, "", Object)
    sub(/\.o(bj)?$/, "", Object)
    return Object
}
function FolderOf(Relative) { return sub(/\/[^\/]*$/, "", Relative) ? Relative : "." }
function Plain(Symbol,    Command, Result) {
    Command = "c++filt " Symbol " 2>/dev/null"
    Result = Symbol
    Command | getline Result
    close(Command)
    return Result
}
BEGIN {
    while ((getline Line < Table) > 0) {
        Count = split(Line, Field, " ")
        if (Field[1] == "build") BuildDir = Field[2]
        else if (Field[1] == "layer") { Reaches[Field[2]] = 1; for (I = 3; I <= Count; I++) Allowed[Field[2], Field[I]] = 1 }
    }
}
{
    Object = $1; sub(/:$/, "", Object)
    Source = SourceOf(Object)
    if ($3 == "U") { Uses[++UseCount] = Source; UsedSymbol[UseCount] = $2 }
    # Only strong definitions decide where a symbol lives: inline functions and templates are
    # weak in every object that uses them.
    else if ($3 ~ /^[TDBRG]$/) { DefinedIn[$2] = DefinedIn[$2] " " Source }
}
END {
    for (U = 1; U <= UseCount; U++) {
        Symbol = UsedSymbol[U]
        if (!(Symbol in DefinedIn)) continue
        Folder = FolderOf(Uses[U])
        if (!(Folder in Reaches)) continue
        Count = split(DefinedIn[Symbol], Definers, " ")
        Reachable = 0
        for (D = 1; D <= Count; D++) if ((Folder, FolderOf(Definers[D])) in Allowed) Reachable = 1
        if (!Reachable) {
            print "layers: " Uses[U] ": uses " Plain(Symbol) " of " Definers[1] ", but " FolderOf(Definers[1]) \
                  "/ is not below " Folder "/" > "/dev/stderr"
            Faults++
        }
    }
    exit Faults > 0
}'
