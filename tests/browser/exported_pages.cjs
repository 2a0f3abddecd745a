// hlpexport's pages of the demo help files and of a help file full of markup, script and control
// bytes, checked as a reader meets them:
//   validate: every page passes the HTML validator;
//   browser:  every page opens in headless Chromium at a desktop's and a phone's width, every
//             outline link scrolls to its section, no script runs and the markup shows as text,
//             and nothing is fetched from outside; the screenshots stay in OUT for people to see.
// Usage: node exported_pages.cjs validate|browser HLPEXPORT SOURCE_DIR NODE_MODULES OUT
'use strict';

const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const { createRequire } = require('module');

const [mode, hlpexport, sourceDir, modulesDir, outDir] = process.argv.slice(2);
if (!['validate', 'browser'].includes(mode) || !outDir) {
  console.error('usage: node exported_pages.cjs validate|browser HLPEXPORT SOURCE_DIR NODE_MODULES OUT');
  process.exit(2);
}
if (!fs.existsSync(modulesDir)) {
  console.error(`${modulesDir} is missing: scripts/setup --tests installs the validator and the browser driver`);
  process.exit(1);
}
const fromModules = createRequire(path.join(modulesDir, 'loader.js'));

const failures = [];
let passed = 0;
function check(condition, what) {
  if (condition) {
    ++passed;
  } else {
    failures.push(what);
    console.log(`FAILED: ${what}`);
  }
}

// The hostile help file: markup, script and control bytes in every part that a page shows, code
// page 437 box drawing, a first line that is empty, lines of 80 and 81 columns and a tab.
const hostileBytes = Buffer.concat([
  Buffer.from(
    '; Every part of this file holds markup that must show as text.\r\n' +
    'Rev <b>1</b> & "2"\r\n' +
    '3\r\n' +
    'PRINTOK\r\n' +
    "TITLE: <script>window.ran = 'title'</script> & </title>\r\n" +
    "<!-- cover --> </pre><script>window.ran = 'cover'</script>\r\n" +
    '~\r\n' +
    '  1  <img src=x onerror="window.ran = \'menu\'"> markup\r\n', 'latin1'),
  Buffer.from([0x20, 0x20, 0x32, 0x20, 0x20, 0xc9, 0xcd, 0xcd, 0xbb, 0x0d, 0x0a]),
  Buffer.from(
    '~\r\n' +
    '\r\n' +
    "</pre><script>window.ran = 'section'</script><pre>\r\n" +
    '<style>body { display: none }</style> <iframe src="https://example.org/"></iframe>\r\n', 'latin1'),
  Buffer.from('\x1b[31mred\x1b[0m \x00\x01\x07\x08\x0c\x7f \x82t\r\n', 'latin1'),
  Buffer.from([0xc9, ...Array(78).fill(0xcd), 0xbb, 0x0d, 0x0a]),
  Buffer.from([0xba, ...Buffer.from(' '.repeat(78)), 0xba, 0x0d, 0x0a]),
  Buffer.from([0xc8, ...Array(78).fill(0xcd), 0xbc, 0x0d, 0x0a]),
  Buffer.from('y'.repeat(81) + '\r\n\ttab\r\n~\r\n<a href="javascript:window.ran=1">second</a>\r\n~\r\n', 'latin1'),
]);
const hostile = {
  title: "<script>window.ran = 'title'</script> & </title>",
  firstLines: "\n</pre><script>window.ran = 'section'</script><pre>\n" +
    '<style>body { display: none }</style> <iframe src="https://example.org/"></iframe>\n' +
    '←[31mred←[0m  ☺•◘♀⌂ ét\n',
  top: '╔' + '═'.repeat(78) + '╗',
  wide: 'y'.repeat(81),
};

fs.rmSync(outDir, { recursive: true, force: true });
fs.mkdirSync(outDir, { recursive: true });
fs.writeFileSync(path.join(outDir, 'HOSTILE.HLP'), hostileBytes);
const helpFiles = fs.readdirSync(path.join(sourceDir, 'examples')).filter((name) => name.endsWith('.HLP'))
  .map((name) => path.join(sourceDir, 'examples', name));
helpFiles.push(path.join(outDir, 'HOSTILE.HLP'));

const pages = helpFiles.map((file) => {
  const name = path.basename(file, '.HLP');
  const page = path.join(outDir, `${name}.html`);
  // One page is told its language; the others claim none.
  const lang = name === 'KOMBIX' ? 'en' : '';
  execFileSync(hlpexport, ['-o', page, ...(lang ? ['--lang', lang] : []), file], { stdio: 'inherit' });
  return { name, page, lang, url: 'file://' + page };
});

async function validate() {
  const { HtmlValidate } = fromModules('html-validate');
  const validator = new HtmlValidate({ extends: ['html-validate:recommended'] });
  for (const { name, page } of pages) {
    const report = await validator.validateFile(page);
    const messages = report.results.flatMap((result) => result.messages)
      .map((m) => `${name}.html:${m.line}:${m.column}: ${m.ruleId}: ${m.message}`);
    check(report.valid, `${name}.html is valid HTML\n  ${messages.join('\n  ')}`);
  }
}

// Opens a page in a new context; every request other than the page itself, and every dialog, is
// a failure.
async function open(browser, { url, name }, options) {
  const context = await browser.newContext(options);
  const page = await context.newPage();
  page.on('request', (request) => check(request.url() === url, `${name}: nothing but the page is fetched (${request.url()})`));
  page.on('dialog', (dialog) => {
    check(false, `${name}: no script runs (a dialog opened: ${dialog.message()})`);
    dialog.dismiss();
  });
  await page.goto(url);
  return { context, page };
}

async function checkDesktop(browser, exported) {
  const { context, page } = await open(browser, exported, { viewport: { width: 1280, height: 800 } });
  await page.screenshot({ path: path.join(outDir, `${exported.name}-desktop.png`) });
  check(await page.locator('h1').isVisible(), `${exported.name}: the title shows at the top`);
  const lang = await page.evaluate(() => document.documentElement.lang);
  check(lang === exported.lang, `${exported.name}: the page claims the language it was given, or none (${JSON.stringify(lang)})`);

  // Every outline link brings its section to the top, or as near as the end of the page allows.
  const links = await page.locator('.outline a').all();
  check(links.length > 0, `${exported.name}: the outline has links`);
  // On a desktop a prose paragraph shows line for line, as the screen shows it.
  const desk = await page.evaluate(rowsOfLines);
  check(desk.prose.every((p) => p.rows === p.lines),
        `${exported.name}: on a desktop prose shows line for line (${JSON.stringify(desk.prose.filter((p) => p.rows !== p.lines))})`);
  for (const link of links) {
    const target = (await link.getAttribute('href')).slice(1);
    await link.click();
    const where = await page.evaluate((id) => {
      const top = document.getElementById(id).getBoundingClientRect().top;
      const atEnd = Math.ceil(window.scrollY + window.innerHeight) >= document.documentElement.scrollHeight;
      return { hash: location.hash, top, atEnd, height: window.innerHeight };
    }, target);
    check(where.hash === `#${target}` &&
          (Math.abs(where.top) <= 1 || (where.atEnd && where.top >= 0 && where.top < where.height)),
          `${exported.name}: the link to #${target} scrolls to it (${JSON.stringify(where)})`);
  }
  await page.emulateMedia({ media: 'print' });
  const breaks = await page.$$eval('main > section', (all) => all.map((s) => getComputedStyle(s).breakBefore));
  check(breaks.length === links.length && breaks.every((b) => b === 'page'),
        `${exported.name}: printed, every section starts a new page (${breaks})`);
  await context.close();
}

async function checkPhone(browser, exported) {
  const { context, page } = await open(browser, exported, {
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
  });
  await page.screenshot({ path: path.join(outDir, `${exported.name}-phone.png`) });
  const fit = await page.evaluate(() => ({
    width: document.documentElement.scrollWidth,
    viewport: window.innerWidth,
    fontSize: parseFloat(getComputedStyle(document.querySelector('pre')).fontSize),
  }));
  check(fit.width <= fit.viewport && fit.fontSize >= 12,
        `${exported.name}: on a phone the text fits the width in a readable size (${JSON.stringify(fit)})`);
  // Prose flows to the width: each paragraph's rows stay inside its block, and its rows are
  // filled (all but its last reach near the block's right edge). Every other line keeps its
  // columns: one row each, its block scrolling sideways where it is wider than the screen.
  const shape = await page.evaluate(rowsOfLines);
  check(shape.prose.every((p) => p.inside && p.filled),
        `${exported.name}: on a phone prose flows as paragraphs (${JSON.stringify(shape.prose.filter((p) => !p.inside || !p.filled))})`);
  check(shape.kept.every((k) => k.rows === 1) && shape.kept.every((k) => !k.wide || k.scrolls),
        `${exported.name}: on a phone other lines keep their columns and scroll sideways ` +
        `(${JSON.stringify(shape.kept.filter((k) => k.rows !== 1 || (k.wide && !k.scrolls)).slice(0, 3))})`);
  await context.close();
}

// In the page: each prose paragraph (its rows, whether they stay inside their block and are filled,
// how many lines it was written in) and each other line of at most 80 columns (its rows, whether
// it is wider than its block and whether the block scrolls).
function rowsOfLines() {
  const rowsOf = (range) => new Set([...range.getClientRects()].map((r) => Math.round(r.top))).size;
  const prose = [...document.querySelectorAll('.prose')].map((span) => {
    const block = span.closest('pre').getBoundingClientRect();
    const rects = [...span.getClientRects()];
    const inside = rects.every((r) => r.right <= block.right + 1);
    const rows = [...new Set(rects.map((r) => Math.round(r.top)))];
    const rights = rows.map((top) => Math.max(...rects.filter((r) => Math.round(r.top) === top).map((r) => r.right)));
    const filled = rights.slice(0, -1).every((right) => right >= block.right - block.width * 0.3);
    // The rows the lines take on the 80-column screen: a line over 80 columns wraps there too.
    const lines = span.textContent.split('\n').reduce((sum, line) => sum + Math.max(1, Math.ceil([...line].length / 80)), 0);
    return { text: span.textContent.slice(0, 30), inside, filled, rows: rows.length, lines };
  });
  const kept = [];
  for (const pre of document.querySelectorAll('pre')) {
    const box = pre.getBoundingClientRect();
    for (const node of pre.childNodes) {
      if (node.nodeType !== Node.TEXT_NODE) continue;
      let at = 0;
      for (const line of node.data.split('\n')) {
        if (line.trim() && [...line].length <= 80) {
          const range = document.createRange();
          range.setStart(node, at);
          range.setEnd(node, at + line.length);
          const width = Math.max(...[...range.getClientRects()].map((r) => r.right)) - box.left;
          kept.push({ line: line.slice(0, 30), rows: rowsOf(range), wide: width > box.width, scrolls: pre.scrollWidth > pre.clientWidth });
        }
        at += line.length + 1;
      }
    }
  }
  return { prose, kept };
}

async function checkDark(browser, exported) {
  const shades = [];
  for (const colorScheme of ['light', 'dark']) {
    const { context, page } = await open(browser, exported, { viewport: { width: 1280, height: 800 }, colorScheme });
    if (colorScheme === 'dark') await page.screenshot({ path: path.join(outDir, `${exported.name}-dark.png`) });
    shades.push(await page.evaluate(() => {
      const [r, g, b] = getComputedStyle(document.documentElement).backgroundColor.match(/\d+/g).map(Number);
      return (r + g + b) / 3;
    }));
    await context.close();
  }
  check(shades[0] > 200 && shades[1] < 60, `${exported.name}: light and dark follow the reader's setting (${shades})`);
}

// The hostile page: no script, no markup of the file's, its text as the screen shows it, and the
// screen's 80 columns: a line of 80 stays one line, a line of 81 wraps.
async function checkHostile(browser, exported) {
  const { context, page } = await open(browser, exported, { viewport: { width: 1280, height: 800 } });
  const seen = await page.evaluate((hostile) => {
    const pre = document.querySelector('#section-1 pre');
    const rows = (line) => {
      const walker = document.createTreeWalker(pre, NodeFilter.SHOW_TEXT);
      let text = walker.nextNode();
      while (text && !text.data.includes(line)) text = walker.nextNode();
      const range = document.createRange();
      const at = text.data.indexOf(line);
      range.setStart(text, at);
      range.setEnd(text, at + line.length);
      return range.getClientRects().length;
    };
    return {
      ran: window.ran,
      elements: document.querySelectorAll('script, img, iframe, body style, pre *:not(.prose):not(a[href^="#section-"])').length,
      title: document.title,
      heading: document.querySelector('h1').textContent,
      outline: document.querySelector('.outline a').textContent,
      sectionStart: pre.textContent.startsWith(hostile.firstLines),
      topRows: rows(hostile.top),
      wideRows: rows(hostile.wide),
      tab: pre.textContent.includes('\n        tab\n'),
    };
  }, hostile);
  check(seen.ran === undefined && seen.elements === 0, `hostile: no script ran and no markup of the file's took effect (${JSON.stringify(seen)})`);
  check(seen.title === hostile.title && seen.heading === hostile.title, `hostile: the title shows as text (${seen.title})`);
  check(seen.outline === "1 </pre><script>window.ran = 'section'</script><pre>", `hostile: the outline shows as text (${seen.outline})`);
  check(seen.sectionStart, 'hostile: the section shows its empty first line, markup as text and control bytes as glyphs');
  check(seen.topRows === 1 && seen.wideRows === 2, `hostile: 80 columns as on the screen (rows ${seen.topRows}, ${seen.wideRows})`);
  check(seen.tab, 'hostile: a tab goes on to the next multiple of 8');
  const menu = await page.locator('.menu').textContent();
  check(menu === `  1  <img src=x onerror="window.ran = 'menu'"> markup\n  2  ╔══╗\n`,
        `hostile: the menu block shows as written (${JSON.stringify(menu)})`);
  await context.close();
}

async function browse() {
  const { chromium } = fromModules('playwright-core');
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
  try {
    for (const exported of pages) {
      await checkDesktop(browser, exported);
      await checkPhone(browser, exported);
    }
    await checkDark(browser, pages[0]);
    await checkHostile(browser, pages[pages.length - 1]);
  } finally {
    await browser.close();
  }
}

(mode === 'validate' ? validate() : browse()).then(() => {
  console.log(`${passed} passed, ${failures.length} failed`);
  process.exit(failures.length ? 1 : 0);
}, (error) => {
  console.error(error);
  process.exit(1);
});
