#!/usr/bin/env bash
# Runs one compile and checks every header the compiler opened (its -H tree) against the layer
# table: a file includes only headers of its own folder and the folders below it, and outside
# platform/ no host header. A break fails the compile, naming the file and the rule.
#
#   CheckedCompile.sh TABLE COMPILER ARGUMENT...
set -uo pipefail
Table=$1
shift

Source= Object= Previous=
for Argument; do
    case $Previous in
    -c) Source=$Argument ;;
    -o) Object=$Argument ;;
    esac
    Previous=$Argument
done

# Compiles outside the layers pass straight through.
Root=$(sed -n 's/^root //p' "$Table")
Build=$(sed -n 's/^build //p' "$Table")
case $Source in
"$Build"/* | "$Root"/*) ;;
*) exec "$@" ;;
esac
for Above in $(sed -n 's/^above //p' "$Table"); do
    case $Source in "$Root/$Above"/*) exec "$@" ;; esac
done

Tree=$(mktemp) || exit 1
trap 'rm -f "$Tree"' EXIT
"$@" -H 2> "$Tree"
Status=$?

awk -v Table="$Table" -v Source="$Source" -v Here="$PWD" '
# An absolute path without "." and ".." (a compiler cache may have made the paths relative).
function Normal(Path,    Parts, Count, Kept, I, Result) {
    if (Path !~ /^\//) Path = Here "/" Path
    Count = split(Path, Parts, "/")
    Kept = 0
    for (I = 1; I <= Count; I++) {
        if (Parts[I] == "" || Parts[I] == ".") continue
        if (Parts[I] == "..") { if (Kept > 0) Kept--; continue }
        Stack[++Kept] = Parts[I]
    }
    Result = ""
    for (I = 1; I <= Kept; I++) Result = Result "/" Stack[I]
    return Result
}
# The path of a file of ours from the top of the tree ("" for a file from elsewhere); generated
# headers stand in the folder they are generated for.
function Ours(Path) {
    if (index(Path, BuildDir "/") == 1) {
        Path = substr(Path, length(BuildDir) + 2)
        sub(/^generated\//, "", Path)
        return Path
    }
    if (index(Path, RootDir "/") == 1) return substr(Path, length(RootDir) + 2)
    return ""
}
function FolderOf(Relative) { return sub(/\/[^\/]*$/, "", Relative) ? Relative : "." }
function Known(Folder,    Top) {
    Top = Folder; sub(/\/.*/, "", Top)
    return (Folder in Reaches) || (Top in Above)
}
function Fault(Text) { print "layers: " Text > "/dev/stderr"; Faults++ }
function Judge(From, Path,    Included, FromFolder, Folder, Name) {
    FromFolder = FolderOf(From)
    if (!(FromFolder in Reaches)) return  # told once for the file itself; above every layer
    Included = Ours(Path)
    if (Included != "") {
        Folder = FolderOf(Included)
        if (!Known(Folder)) Fault(From ": includes " Included ", but " Folder "/ has no place in the layers")
        else if (!((FromFolder, Folder) in Allowed))
            Fault(From ": includes " Included ", but " Folder "/ is not below " FromFolder "/")
        return
    }
    if (FromFolder ~ /^platform(\/|$)/) return
    Name = Path; sub(/.*\//, "", Name)
    if (Path ~ /\/c\+\+\/[^\/]+\/[^\/]+$/ && (Name in Portable)) return
    if ((FromFolder, Name) in Host) return
    Fault(From ": includes " Path ", a host header, outside platform/")
}
BEGIN {
    while ((getline Line < Table) > 0) {
        Count = split(Line, Field, " ")
        if (Field[1] == "root") RootDir = Field[2]
        else if (Field[1] == "build") BuildDir = Field[2]
        else if (Field[1] == "above") Above[Field[2]] = 1
        else if (Field[1] == "layer") { Reaches[Field[2]] = 1; for (I = 3; I <= Count; I++) Allowed[Field[2], Field[I]] = 1 }
        else if (Field[1] == "host") for (I = 3; I <= Count; I++) Host[Field[2], Field[I]] = 1
        else if (Field[1] == "portable") for (I = 2; I <= Count; I++) Portable[Field[I]] = 1
    }
    File[0] = Ours(Normal(Source))
    if (!(FolderOf(File[0]) in Reaches))
        Fault(File[0] ": the folder " FolderOf(File[0]) "/ has no place in the layers")
}
/^\.+ / {
    Depth = index($0, " ") - 1
    Path = Normal(substr($0, Depth + 2))
    # A sanitizer ignore list shows in the tree as if it were included: a file of the compiler.
    if (Path ~ /\.txt$/) next
    File[Depth] = Ours(Path)
    if (File[Depth - 1] != "") Judge(File[Depth - 1], Path)
    next
}
/^Multiple include guards may be useful for:$/ { Guards = 1; next }
Guards && /^[^ :]+$/ { next }
{ print > "/dev/stderr" }
END { exit Faults > 0 }
' "$Tree" || { [ -n "$Object" ] && rm -f "$Object"; [ "$Status" -ne 0 ] || Status=1; }
exit "$Status"
