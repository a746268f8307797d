// What the page's tests and measurements share: the site served on 127.0.0.1, Debian's
// Chromium driven by puppeteer-core, the game's test hooks, key scripts and PNG pictures.
"use strict";

const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const puppeteer = require("puppeteer-core");

// --name value pairs into { name: value }, dashes inside names to camel case.
function parseArgs(argv) {
  const out = {};
  for (let i = 0; i < argv.length; i += 2) {
    const name = argv[i].replace(/^--/, "").replace(/-([a-z])/g, (_, c) => c.toUpperCase());
    out[name] = argv[i + 1];
  }
  return out;
}

// A non-interlaced 8-bit RGB or RGBA PNG as { width, height, rgb: [0xRRGGBB, ...] }.
function readPng(bytes) {
  let pos = 8, width = 0, height = 0, type = 0;
  const data = [];
  while (pos < bytes.length) {
    const length = bytes.readUInt32BE(pos);
    const name = bytes.toString("latin1", pos + 4, pos + 8);
    const body = bytes.subarray(pos + 8, pos + 8 + length);
    if (name === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      type = body[9];
      if (body[8] !== 8 || (type !== 2 && type !== 6) || body[12] !== 0) {
        throw new Error("only 8-bit RGB or RGBA PNGs without interlacing");
      }
    } else if (name === "IDAT") {
      data.push(body);
    }
    pos += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const bpp = type === 6 ? 4 : 3, stride = width * bpp;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; ++x) {
      const value = raw[y * (stride + 1) + 1 + x];
      const a = x >= bpp ? rows[y * stride + x - bpp] : 0;
      const b = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const c = x >= bpp && y > 0 ? rows[(y - 1) * stride + x - bpp] : 0;
      let predicted = 0;
      if (filter === 1) predicted = a;
      else if (filter === 2) predicted = b;
      else if (filter === 3) predicted = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      rows[y * stride + x] = (value + predicted) & 0xff;
    }
  }
  const rgb = new Array(width * height);
  for (let i = 0; i < width * height; ++i) {
    rgb[i] = (rows[i * bpp] << 16) | (rows[i * bpp + 1] << 8) | rows[i * bpp + 2];
  }
  return { width, height, rgb };
}

const kTypes = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm" };

// Serves a folder on 127.0.0.1 at a free port; resolves to { base, close }.
function serve(folder) {
  const dir = path.resolve(folder);
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://x").pathname);
    const file = path.join(dir, name.endsWith("/") ? name + "index.html" : name);
    if (!file.startsWith(dir + path.sep) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "Content-Type": kTypes[path.extname(file)] || "application/octet-stream" });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () => {
      resolve({ base: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() });
    });
  });
}

// Debian's Chromium, headless, with nothing of its own reaching out to the network.
async function launchChromium() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "vantel-chromium-"));
  const browser = await puppeteer.launch({
    executablePath: process.env.VANTEL_CHROMIUM || "/usr/bin/chromium",
    headless: true,
    userDataDir: profile,
    args: ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
           "--disable-background-networking", "--disable-component-update", "--disable-sync"],
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// The game's test hooks on a page.
function gameHooks(page) {
  return {
    // A fresh game of `seed` whose frames take their keys from a key script's text (read by
    // the game itself; "" holds no key), stopping after `pauseAfter` (-1: never).
    async startScripted(seed, script, pauseAfter) {
      const frames = await page.evaluate((seed, script, pauseAfter) => {
        Module._vantel_start(seed);
        document.getElementById("end").classList.remove("shown");
        // Handed over on the module's heap: a whole game's script outgrows its stack.
        const bytes = new TextEncoder().encode(script);
        const at = Module._malloc(bytes.length + 1);
        Module.HEAPU8.set(bytes, at);
        Module.HEAPU8[at + bytes.length] = 0;
        const frames = Module._vantel_test_keys(at);
        Module._free(at);
        Module._vantel_test_pause_after(pauseAfter);
        return frames;
      }, seed, script, pauseAfter);
      if (frames < 0) throw new Error("the game could not read the key script");
    },
    // A fresh game of `seed` played from the keyboard.
    async startKeyboard(seed) {
      await page.evaluate((seed) => Module._vantel_start(seed), seed);
    },
    frames: () => page.evaluate(() => Module._vantel_test_frames()),
    shipX: () => page.evaluate(() => Module._vantel_test_ship_x()),
    ship: () => page.evaluate(() => [Module._vantel_test_ship_x(), Module._vantel_test_ship_y()]),
    // The game's actions, as the module lists them.
    actions: () => page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._vantel_actions()))),
    // A key script of vantel-sim, as its text.
    keyScript: (file) => fs.readFileSync(file, "utf8"),
    // The keys of the last frame run, by name, in the table's order.
    async lastKeys() {
      const mask = await page.evaluate(() => Module._vantel_test_last_keys());
      return (await this.actions()).filter((a) => mask & (1 << a.bit)).map((a) => a.name);
    },
    async waitForFrame(frame) {
      await page.waitForFunction((f) => Module._vantel_test_frames() >= f, { timeout: 60000, polling: "raf" }, frame);
    },
    async waitForFrames(count) {
      const now = await this.frames();
      await this.waitForFrame(now + count);
    },
    // The canvas's pixels as the page shows them.
    async picture() {
      const rgb = await page.evaluate(() => {
        const canvas = document.getElementById("game");
        const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
        const out = new Array(data.length / 4);
        for (let i = 0; i < out.length; ++i) {
          out[i] = (data[i * 4] << 16) | (data[i * 4 + 1] << 8) | data[i * 4 + 2];
        }
        return out;
      });
      return { width: 640, height: 480, rgb };
    },
  };
}

// The site served and a browser to open it in. open() gives a page that has loaded the game,
// with what went wrong on it (console errors and warnings, failed requests) in page.problems
// and every URL it asked for in page.requests.
async function openSite(dir, viewport = { width: 1000, height: 760 }) {
  const server = await serve(dir);
  const browser = await launchChromium();
  return {
    base: server.base,
    browser,
    hooks: gameHooks,
    // `prepare(page)`, when given, runs before the page loads (to emulate a phone, say).
    async open(url = server.base, prepare = null) {
      const page = await browser.newPage();
      await page.setViewport(viewport);
      if (prepare) await prepare(page);
      page.problems = [];
      page.requests = [];
      page.on("console", (m) => {
        if (m.type() === "error" || m.type() === "warn" || m.type() === "warning") {
          page.problems.push(`console ${m.type()}: ${m.text()}`);
        }
      });
      page.on("pageerror", (e) => page.problems.push(`page error: ${e.message}`));
      page.on("request", (r) => page.requests.push(r.url()));
      page.on("requestfailed", (r) => page.problems.push(`request failed: ${r.url()}`));
      page.on("response", (r) => {
        if (r.status() >= 400) page.problems.push(`HTTP ${r.status()}: ${r.url()}`);
      });
      await page.goto(url, { waitUntil: "load" });
      await page.waitForFunction(() => window.vantelPage && window.vantelPage.ready, { timeout: 30000 });
      page.game = gameHooks(page);
      return page;
    },
    async close() {
      await browser.close();
      server.close();
    },
  };
}

module.exports = { parseArgs, readPng, serve, launchChromium, openSite };
