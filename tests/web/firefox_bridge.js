// Drives Debian's Firefox for the browser checks, through WebDriver BiDi
// (puppeteer-core; Debian packages no geckodriver). One JSON request a line on
// standard input, one JSON answer a line on standard output; the browser
// closes when the input ends.
//
//   usage: node firefox_bridge.js WIDTH HEIGHT    (the page's viewport)
'use strict';
const puppeteer = require('puppeteer-core');
const readline = require('readline');

// A slow machine may take half a minute to start Firefox.
const PATIENCE_MS = 180000;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function main() {
  const [width, height] = process.argv.slice(2).map(Number);
  const browser = await puppeteer.launch({
    browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true,
    defaultViewport: {width, height}, timeout: PATIENCE_MS, protocolTimeout: PATIENCE_MS,
  });
  const page = (await browser.pages())[0] || await browser.newPage();
  const messages = [];
  page.on('console', (message) => messages.push({type: message.type(), text: message.text()}));
  page.on('pageerror', (error) => messages.push({type: 'error', text: String(error)}));
  // The page itself, or a frame in it.
  let target = page;
  const element = async (id) => {
    const found = await target.$('#' + id);
    if (!found)
      throw new Error('no element #' + id);
    return found;
  };

  const requests = {
    async open({url}) {
      target = page;
      messages.length = 0;
      await page.goto(url);
    },
    // A function body, as WebDriver's Execute Script takes it.
    run: ({script, args}) =>
      target.evaluate('(function () {\n' + script + '\n}).apply(null, ' + JSON.stringify(args) + ')'),
    // A real click, at the element's middle, which the page takes as a gesture.
    click: async ({id}) => (await element(id)).click(),
    async hold({key, seconds}) {
      await page.keyboard.down(key);
      await sleep(seconds * 1000);
      await page.keyboard.up(key);
    },
    picture: async ({id}) => (await element(id)).screenshot({encoding: 'base64'}),
    console: () => messages,
    async enterFrame({id}) {
      target = await (await element(id)).contentFrame();
    },
    leaveFrame() {
      target = page;
    },
  };

  for await (const line of readline.createInterface({input: process.stdin})) {
    const request = JSON.parse(line);
    let answer;
    try {
      answer = {value: (await requests[request.op](request)) ?? null};
    } catch (error) {
      answer = {error: String(error && error.stack || error)};
    }
    process.stdout.write(JSON.stringify(answer) + '\n');
  }
  await browser.close();
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
