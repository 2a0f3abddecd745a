-- Neovim's own LSP client against hlp-language-server: a help file whose count line promises more
-- sections than it holds shows the error on the count line in hlpcheck's words; the quick fix,
-- applied as the editor applies it, makes it go. Run headless:
--   HLP_SERVER=... HLP_WORK=... nvim --headless --clean -u NONE -i NONE -c 'luafile neovim.lua'
-- It ends with status 0 when all holds, otherwise 1 with the reason on standard error.
local Server = os.getenv('HLP_SERVER')
local Work = os.getenv('HLP_WORK')

local function fail(Why)
  io.stderr:write('neovim.lua: ' .. Why .. '\n')
  vim.cmd('cquit 1')
end

local function run()
  local Path = Work .. '/BROKEN.HLP'
  local File = io.open(Path, 'wb')
  File:write('Revised 12/13/26\n5\nPRINTOK\nTITLE: Broken on purpose\n~\n 1  Caf\xc3\xa9 \xe2\x94\x82 first\n 2  Second\n~\n'
             .. 'First section\n~\nSecond section\n~\n')
  File:close()
  vim.cmd('edit ' .. Path)
  local Buffer = vim.api.nvim_get_current_buf()
  local Client = vim.lsp.start_client({ cmd = { Server }, name = 'hlp-language-server', root_dir = Work })
  if not Client then return fail('the client did not start') end
  vim.lsp.buf_attach_client(Buffer, Client)

  local function errors()
    return vim.diagnostic.get(Buffer, { severity = vim.diagnostic.severity.ERROR })
  end
  if not vim.wait(10000, function() return #errors() > 0 end, 20) then
    return fail('no error was shown')
  end
  local Shown = errors()[1]
  if Shown.lnum ~= 1 then return fail('the error is on line ' .. Shown.lnum .. ', not the count line') end
  local Words = 'the count line promises 4 sections (it holds one more than their number), but the file holds 2: '
                .. 'choosing section 4 ends the viewer with its format error'
  if Shown.message ~= Words then return fail('the error says: ' .. Shown.message) end
  if Shown.source ~= 'hlpcheck' then return fail('the error comes from ' .. tostring(Shown.source)) end

  local Params = { textDocument = { uri = vim.uri_from_bufnr(Buffer) },
                   range = { start = { line = 1, character = 0 }, ['end'] = { line = 1, character = 0 } },
                   context = { diagnostics = {} } }
  local Answers = vim.lsp.buf_request_sync(Buffer, 'textDocument/codeAction', Params, 10000)
  local Action = Answers and Answers[Client] and Answers[Client].result and Answers[Client].result[1]
  if not Action then return fail('no quick fix was offered') end
  vim.lsp.util.apply_workspace_edit(Action.edit, 'utf-16')
  if vim.api.nvim_buf_get_lines(Buffer, 1, 2, false)[1] ~= '3' then
    return fail('the count line became ' .. vim.api.nvim_buf_get_lines(Buffer, 1, 2, false)[1])
  end
  if not vim.wait(10000, function() return #errors() == 0 end, 20) then
    return fail('the error stayed after the quick fix: ' .. errors()[1].message)
  end
  vim.lsp.stop_client(Client)
  vim.cmd('qall!')
end

local Ok, Why = pcall(run)
if not Ok then fail(tostring(Why)) end
