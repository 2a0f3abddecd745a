// Times hlp-language-server keeping up with typing: a help file opened whole, then one character
// typed and taken back again and again in the middle of it, each an incremental change of a new
// version; a run is the time from the change sent to its diagnostics received. Prints "LABEL
// MICROSECONDS" a line, as bench/run's lists hold them.
//   node bench/lsp-change.cjs SERVER FILE RUNS LABEL
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');

const [Server, File, RunsText, Label] = process.argv.slice(2);
const Runs = Number(RunsText);
const Text = fs.readFileSync(File, 'utf8');
const Line = Math.floor(Text.split('\n').length / 2);

const Child = spawn(Server, [], { stdio: ['pipe', 'pipe', 'inherit'] });
let Pending = Buffer.alloc(0);
let Waiting = null;  // [version, resolve]

function send(Message) {
    const Body = Buffer.from(JSON.stringify(Message), 'utf8');
    Child.stdin.write(`Content-Length: ${Body.length}\r\n\r\n`);
    Child.stdin.write(Body);
}

Child.stdout.on('data', (Chunk) => {
    Pending = Buffer.concat([Pending, Chunk]);
    for (;;) {
        const End = Pending.indexOf('\r\n\r\n');
        if (End < 0) return;
        const Length = Number(/Content-Length: (\d+)/i.exec(Pending.subarray(0, End).toString())[1]);
        if (Pending.length < End + 4 + Length) return;
        const Message = JSON.parse(Pending.subarray(End + 4, End + 4 + Length).toString('utf8'));
        Pending = Pending.subarray(End + 4 + Length);
        if (Message.method === 'textDocument/publishDiagnostics' && Waiting && Message.params.version === Waiting[0]) {
            const Resolve = Waiting[1];
            Waiting = null;
            Resolve();
        }
    }
});

const published = (Version) => new Promise((Resolve) => { Waiting = [Version, Resolve]; });
const Uri = 'file:///bench/B4M.HLP';

(async () => {
    send({ jsonrpc: '2.0', id: 1, method: 'initialize', params: { capabilities: {} } });
    send({ jsonrpc: '2.0', method: 'initialized', params: {} });
    let Version = 1;
    let Done = published(Version);
    send({ jsonrpc: '2.0', method: 'textDocument/didOpen',
           params: { textDocument: { uri: Uri, languageId: 'orvexhlp', version: Version, text: Text } } });
    await Done;
    for (let Run = 0; Run < Runs; ++Run) {
        ++Version;
        const Typed = Run % 2 === 0;
        const Range = { start: { line: Line, character: 0 }, end: { line: Line, character: Typed ? 0 : 1 } };
        Done = published(Version);
        const Start = process.hrtime.bigint();
        send({ jsonrpc: '2.0', method: 'textDocument/didChange',
               params: { textDocument: { uri: Uri, version: Version }, contentChanges: [{ range: Range, text: Typed ? 'x' : '' }] } });
        await Done;
        console.log(`${Label} ${Number((process.hrtime.bigint() - Start) / 1000n)}`);
    }
    send({ jsonrpc: '2.0', id: 2, method: 'shutdown' });
    send({ jsonrpc: '2.0', method: 'exit' });
})();
