#!/usr/bin/env bash
# ctest lsp.neovim: Neovim (headless) with its own LSP client against the server; see neovim.lua.
# Usage: neovim.sh SERVER
set -euo pipefail
Server=$1
Work=$(mktemp -d)
trap 'rm -rf "$Work"' EXIT
HLP_SERVER=$Server HLP_WORK=$Work timeout 60 nvim --headless --clean -u NONE -i NONE -n \
    -c "luafile $(dirname "$0")/neovim.lua" < /dev/null
echo "lsp.neovim: the error shown on the count line, and gone after the quick fix"
