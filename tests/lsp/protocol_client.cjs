// The protocol client that editors use (vscode-languageserver-protocol over vscode-jsonrpc)
// against hlp-language-server: every feature through it, in each position encoding, then raw
// malformed input, which the server must answer with the protocol's errors and survive, the
// limits, and the exit statuses.
//   node protocol_client.cjs SERVER NODE_MODULES
'use strict';
const assert = require('assert');
const { spawn } = require('child_process');
const path = require('path');

const [Server, Modules] = process.argv.slice(2);
const Lsp = require(path.join(Modules, 'vscode-languageserver-protocol/node'));

const Uri = 'file:///work/GUIDE.HLP';
// é is 2 UTF-8 bytes and 1 UTF-16 unit, │ 3 and 1, 😀 4 and 2; the bell behind them is a warning.
const Guide = [
    'Revised 12/13/26',
    '5',
    'printok',
    'TITLE: A guide',
    '~',
    '  1  Café │ 😀 start      2  Screens',
    '~',
    'Café │ 😀\u0007',
    '; a comment',
    '~',
    'x'.repeat(80),
    '~',
    '',
].join('\r\n');

function start(Arguments = []) {
    const Child = spawn(Server, Arguments, { stdio: ['pipe', 'pipe', 'inherit'] });
    const Ended = new Promise((Resolve) => Child.on('exit', (Code) => Resolve(Code)));
    return { Child, Ended };
}

function connect(Child) {
    const Connection = Lsp.createProtocolConnection(new Lsp.StreamMessageReader(Child.stdout),
                                                    new Lsp.StreamMessageWriter(Child.stdin));
    const Published = [];
    let Waiter = null;
    Connection.onNotification('textDocument/publishDiagnostics', (Params) => {
        Published.push(Params);
        if (Waiter && Waiter.Version === Params.version) Waiter.Resolve(Params);
    });
    Connection.listen();
    const diagnostics = (Version) => {
        const Found = Published.find((Each) => Each.version === Version);
        if (Found) return Promise.resolve(Found);
        return new Promise((Resolve) => { Waiter = { Version, Resolve }; });
    };
    return { Connection, diagnostics };
}

const at = (line, character) => ({ line, character });
const document = { textDocument: { uri: Uri } };

async function features(Encoding) {
    const { Child, Ended } = start();
    const { Connection, diagnostics } = connect(Child);
    const Offered = Encoding ? { general: { positionEncodings: [Encoding, 'utf-16'] } } : {};
    const Init = await Connection.sendRequest('initialize', { processId: process.pid, rootUri: null, capabilities: Offered });
    const Chosen = Encoding || 'utf-16';
    assert.strictEqual(Init.capabilities.positionEncoding, Chosen);
    assert.strictEqual(Init.capabilities.textDocumentSync.change, Lsp.TextDocumentSyncKind.Incremental);
    await Connection.sendNotification('initialized', {});

    await Connection.sendNotification('textDocument/didOpen',
                                      { textDocument: { uri: Uri, languageId: 'orvexhlp', version: 1, text: Guide } });
    let Shown = await diagnostics(1);
    const Count = Shown.diagnostics.find((Each) => Each.severity === 1);
    assert.strictEqual(Count.message, 'the count line promises 4 sections (it holds one more than their number), ' +
                                      'but the file holds 2: choosing section 4 ends the viewer with its format error');
    assert.deepStrictEqual(Count.range, { start: at(1, 0), end: at(1, 1) });
    const Bell = Shown.diagnostics.find((Each) => Each.message.startsWith('a bell'));
    const BellColumn = { 'utf-8': 14, 'utf-16': 9, 'utf-32': 8 }[Chosen];
    assert.deepStrictEqual(Bell.range, { start: at(7, BellColumn), end: at(7, BellColumn + 1) });
    assert.ok(Shown.diagnostics.some((Each) => Each.message.includes('"PRINTOK" counts only in capitals')));

    // Each quick fix applied as the editor applies it: its edit as an incremental change.
    let Version = 1;
    for (const Line of [1, 2]) {
        const Actions = await Connection.sendRequest('textDocument/codeAction',
                                                     { ...document, range: { start: at(Line, 0), end: at(Line, 0) },
                                                       context: { diagnostics: [] } });
        assert.strictEqual(Actions.length, 1, JSON.stringify(Actions));
        const [Edit] = Actions[0].edit.changes[Uri];
        ++Version;
        await Connection.sendNotification('textDocument/didChange', {
            textDocument: { uri: Uri, version: Version }, contentChanges: [{ range: Edit.range, text: Edit.newText }] });
        Shown = await diagnostics(Version);
    }
    assert.ok(!Shown.diagnostics.some((Each) => Each.severity === 1), JSON.stringify(Shown.diagnostics));
    assert.ok(!Shown.diagnostics.some((Each) => Each.message.includes('PRINTOK')));

    const Symbols = await Connection.sendRequest('textDocument/documentSymbol', document);
    assert.deepStrictEqual(Symbols.map((Each) => Each.name),
                           ['Date line: Revised 12/13/26', 'Count line: 3', 'Preamble', 'Menu',
                            'Section 1: Café │ 😀\u0007', 'Section 2: ' + 'x'.repeat(60) + '...']);
    const Folds = await Connection.sendRequest('textDocument/foldingRange', document);
    assert.deepStrictEqual(Folds.map((Each) => [Each.startLine, Each.endLine]), [[2, 3], [4, 5], [6, 8], [9, 10]]);

    // From the menu: the 2 behind the emoji leads to section 2, the text before it to section 1.
    const Two = { 'utf-8': 31, 'utf-16': 26, 'utf-32': 25 }[Chosen];
    const ToTwo = await Connection.sendRequest('textDocument/definition', { ...document, position: at(5, Two) });
    assert.strictEqual(ToTwo.range.start.line, 9);
    const ToOne = await Connection.sendRequest('textDocument/definition', { ...document, position: at(5, 7) });
    assert.strictEqual(ToOne.range.start.line, 6);

    const hover = async (Line) => (await Connection.sendRequest('textDocument/hover', { ...document, position: at(Line, 0) })).contents.value;
    assert.match(await hover(1), /promises 2 sections[\s\S]*The file holds 2 sections/);
    assert.match(await hover(2), /allows printing/);
    assert.match(await hover(3), /"A guide"/);
    assert.match(await hover(10), /Section 2[\s\S]*1 line of text[\s\S]*2 screen rows[\s\S]*1 screenful/);

    // A whole new text.
    await Connection.sendNotification('textDocument/didChange',
                                      { textDocument: { uri: Uri, version: 10 }, contentChanges: [{ text: 'Revised\n' }] });
    Shown = await diagnostics(10);
    assert.strictEqual(Shown.diagnostics[0].message, 'no count line: the file ends before it');

    await assert.rejects(Connection.sendRequest('workspace/noSuchThing', {}), (Error) => Error.code === -32601);
    await Connection.sendRequest('shutdown');
    await Connection.sendNotification('exit');
    assert.strictEqual(await Ended, 0);
    Connection.dispose();
}

// Raw bytes to the server and the messages it sends back.
async function raw(Arguments, Chunks) {
    const { Child, Ended } = start(Arguments);
    let Out = Buffer.alloc(0);
    Child.stdout.on('data', (Chunk) => { Out = Buffer.concat([Out, Chunk]); });
    for (const Chunk of Chunks) Child.stdin.write(Chunk);
    Child.stdin.end();
    const Code = await Ended;
    const Messages = [];
    while (Out.length) {
        const End = Out.indexOf('\r\n\r\n');
        const Length = Number(/Content-Length: (\d+)/.exec(Out.subarray(0, End).toString())[1]);
        Messages.push(JSON.parse(Out.subarray(End + 4, End + 4 + Length).toString()));
        Out = Out.subarray(End + 4 + Length);
    }
    return { Code, Messages };
}

const framed = (Body) => {
    const Bytes = Buffer.from(typeof Body === 'string' ? Body : JSON.stringify(Body));
    return Buffer.concat([Buffer.from(`Content-Length: ${Bytes.length}\r\n\r\n`), Bytes]);
};

async function malformed() {
    const Init = framed({ jsonrpc: '2.0', id: 1, method: 'initialize', params: { capabilities: {} } });
    const Hover = framed({ jsonrpc: '2.0', id: 9, method: 'textDocument/hover', params: { ...document, position: at(0, 0) } });
    const { Code, Messages } = await raw(['--max-message=2000'], [
        Init,
        framed('{"jsonrpc": "2.0", "id": 2, "method"'),
        framed('[]'),
        framed({ jsonrpc: '2.0', id: 3, method: 'no/such/method' }),
        framed({ jsonrpc: '2.0', method: 'no/such/notification' }),
        'Content-Length: twelve\r\n\r\n',
        framed({ jsonrpc: '2.0', method: 'textDocument/didOpen',
                 params: { textDocument: { uri: Uri, languageId: 'orvexhlp', version: 1, text: 'x'.repeat(3000) } } }),
        Hover,
        framed({ jsonrpc: '2.0', id: 10, method: 'shutdown' }),
        framed({ jsonrpc: '2.0', method: 'exit' }),
    ]);
    const Errors = Messages.filter((Each) => Each.error).map((Each) => [Each.id, Each.error.code]);
    assert.deepStrictEqual(Errors, [[null, -32700], [null, -32600], [3, -32601], [null, -32700], [null, -32600]]);
    assert.ok(Messages.some((Each) => Each.id === 9 && Each.result === null), 'the server went on after them');
    assert.ok(Messages.some((Each) => Each.id === 10 && Each.result === null));
    assert.strictEqual(Code, 0);

    // The exit without a shutdown request, and the input's end without either, end with status 1.
    assert.strictEqual((await raw([], [Init, framed({ jsonrpc: '2.0', method: 'exit' })])).Code, 1);
    assert.strictEqual((await raw([], [Init])).Code, 1);
}

(async () => {
    for (const Encoding of [undefined, 'utf-8', 'utf-16', 'utf-32']) await features(Encoding);
    await malformed();
    console.log('lsp.protocol_client: every feature in utf-8, utf-16 and utf-32; malformed input answered');
})().catch((Error) => {
    console.error(Error);
    process.exit(1);
});
