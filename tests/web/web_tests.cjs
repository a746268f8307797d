// The browser build's tests, run by scripts/web --test:
// - vantel-sim compiled to WebAssembly, under Node, gives every replay's digest and the
//   desktop's digest of whole autopilot games;
// - the page in Debian's headless Chromium, driven through the DevTools protocol
//   (puppeteer-core): loading, keys, focus, the boss's arrival, the same pictures as the
//   desktop's vantel-sim, and the end of a game with its offer to start again.
// The tests are Node's own (node:test, as in Debian 12's Node 18); the run closes with
// "N passed, N failed" and exits 1 on any failure.
//
//   node web_tests.cjs --root REPO --site DIR --web-sim FILE.js --desktop-sim FILE [--shots DIR]
//                      [--only REGEX]
"use strict";

const { execFileSync } = require("child_process");
const fs = require("fs");
const path = require("path");
const os = require("os");
const { after, test } = require("node:test");
const assert = require("node:assert");
const page_support = require("./page_support.cjs");

const args = page_support.parseArgs(process.argv.slice(2));
const root = args.root;
const shots = args.shots || fs.mkdtempSync(path.join(os.tmpdir(), "vantel-web-shots-"));
fs.mkdirSync(shots, { recursive: true });

const only = args.only ? new RegExp(args.only) : null;
// For the closing line, which scripts and people read: Node 18's runner gives its own count
// only in its reporter's output.
const tally = { passed: 0, failed: 0 };
// The page served and Chromium to open it in, from the first test that asks for them.
let site = null;

// A test, left out when --only does not match its name. A body that takes an argument is
// given the site.
function webTest(name, body) {
  if (only && !only.test(name)) return;
  test(name, async () => {
    try {
      if (body.length > 0 && !site) site = await page_support.openSite(args.site);
      await body(site);
    } catch (error) {
      ++tally.failed;
      throw error;
    }
    ++tally.passed;
  });
}

// --- vantel-sim under Node ---------------------------------------------------------------

function sim(program, options) {
  const command = program.endsWith(".js") ? process.execPath : program;
  const argv = program.endsWith(".js") ? [program, ...options] : options;
  return execFileSync(command, argv, { cwd: root, encoding: "utf8", stdio: ["ignore", "pipe", "pipe"] });
}

function digestOf(program, options) {
  const out = sim(program, [...options, "--digest", "--quiet"]).trim();
  const match = /^digest ([0-9a-f]{16})$/.exec(out);
  assert.ok(match, `${path.basename(program)} ${options.join(" ")} printed "${out}"`);
  return match[1];
}

function replays() {
  return fs
    .readFileSync(path.join(root, "tests/replays/digests.txt"), "utf8")
    .split("\n")
    .filter((line) => line.trim() && !line.startsWith("#"))
    .map((line) => {
      const [name, seed, end, frames, digest] = line.trim().split(/\s+/);
      return { name, seed, end, frames: Number(frames), digest };
    });
}

webTest("vantel-sim in WebAssembly replays every recording to its digest", () => {
  const all = replays();
  assert.ok(all.length >= 4, "tests/replays/digests.txt is missing or short");
  const wrong = [];
  for (const r of all) {
    const got = digestOf(args.webSim, ["--seed", r.seed, "--input", `tests/replays/${r.name}.keys`]);
    if (got !== r.digest) wrong.push(`${r.name}: ${got}, recorded ${r.digest}`);
  }
  assert.strictEqual(wrong.length, 0, wrong.join("; "));
});

webTest("whole autopilot and random-key games give the desktop's digests in WebAssembly", () => {
  const wrong = [];
  const games = [["--seed", "2", "--autopilot"], ["--seed", "5", "--autopilot"],
                 ["--seed", "23", "--autopilot"],
                 // Random keys are drawn with the game's own arithmetic, not a C++ library's.
                 ["--seed", "505", "--random-keys", "6570"]];
  for (const options of games) {
    const game = options.join(" ");
    const desktop = digestOf(args.desktopSim, options);
    const web = digestOf(args.webSim, options);
    if (web !== desktop) wrong.push(`${game}: ${web}, desktop ${desktop}`);
  }
  assert.strictEqual(wrong.length, 0, wrong.join("; "));
});

const GOLDEN_REPLAYS = ["early-loss", "won-seed1", "closed-halfway"].map((n) => `tests/replays/${n}.vrp`);

webTest("the kept replays verify in WebAssembly", () => {
  const out = sim(args.webSim, ["--verify", ...GOLDEN_REPLAYS]);
  const lines = out.trim().split("\n");
  assert.strictEqual(lines.length, GOLDEN_REPLAYS.length, out);
  for (const line of lines) assert.match(line, /: verified: (won|lost|closed) after \d+ frames$/);
});

webTest("a replay recorded in WebAssembly verifies on the desktop, and one of the desktop here", () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "vantel-replays-"));
  const game = ["--seed", "505", "--random-keys", "6570", "--quiet", "--record"];
  sim(args.webSim, [...game, path.join(dir, "web.vrp")]);
  sim(args.desktopSim, [...game, path.join(dir, "desktop.vrp")]);
  const onDesktop = sim(args.desktopSim, ["--verify", path.join(dir, "web.vrp")]);
  const onWeb = sim(args.webSim, ["--verify", path.join(dir, "desktop.vrp")]);
  assert.match(onDesktop, /web\.vrp: verified: /);
  assert.match(onWeb, /desktop\.vrp: verified: /);
  fs.rmSync(dir, { recursive: true, force: true });
});

webTest("a broken image is named and draws nothing in WebAssembly, as on the desktop", () => {
  // A working directory whose data/img has the ship cut short and text for the score label.
  // (A missing file the desktop build would find beside its executable.)
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "vantel-images-"));
  fs.mkdirSync(path.join(dir, "data/img"), { recursive: true });
  for (const name of ["HighScore.png", "Number.png"]) {
    fs.copyFileSync(path.join(root, "data/img", name), path.join(dir, "data/img", name));
  }
  const ship = fs.readFileSync(path.join(root, "data/img/Unit.png"));
  fs.writeFileSync(path.join(dir, "data/img/Unit.png"), ship.subarray(0, ship.length - 30));
  fs.writeFileSync(path.join(dir, "data/img/Score.png"), "SCORE\n");
  const run = (program, out) => {
    const options = ["--seed", "1", "--frames", "200", "--quiet", "--capture", out, "--capture-frames", "200"];
    const command = program.endsWith(".js") ? process.execPath : program;
    const argv = program.endsWith(".js") ? [program, ...options] : options;
    const result = require("child_process").spawnSync(command, argv, { cwd: dir, encoding: "utf8" });
    return { status: result.status, errors: result.stderr };
  };
  const web = run(path.resolve(args.webSim), path.join(dir, "web"));
  const desktop = run(path.resolve(args.desktopSim), path.join(dir, "desktop"));
  const frames = ["web", "desktop"].map((build) =>
    page_support.readPng(fs.readFileSync(path.join(dir, build, "frame-000200.png"))));
  fs.rmSync(dir, { recursive: true, force: true });
  assert.strictEqual(web.status, 0, `the WebAssembly vantel-sim exited ${web.status}: ${web.errors}`);
  for (const reason of ["data/img/Unit.png: truncated or damaged PNG data", "data/img/Score.png: not a PNG file"]) {
    assert.ok(web.errors.includes(reason), `the WebAssembly build did not say "${reason}": ${web.errors}`);
    assert.ok(desktop.errors.includes(reason), `the desktop build did not say "${reason}": ${desktop.errors}`);
  }
  const difference = firstDifference(frames[0], frames[1]);
  assert.ok(!difference, `frame 200 differs from the desktop's at ${difference}`);
  const shipArea = countWhere(frames[0], 16, 256, 48, 288, (p) => p !== YELLOW);
  const label = countWhere(frames[0], 0, 0, 64, 16, (p) => p !== 0);
  assert.strictEqual(shipArea, 0, `${shipArea} pixels of a ship whose picture is broken`);
  assert.strictEqual(label, 0, `${label} pixels of a score label whose file is no PNG`);
});

// --- The page in Chromium ----------------------------------------------------------------

const YELLOW = 0xffff00;
const WHITE = 0xffffff;

// The desktop's picture of frame `frame` of a key script, as vantel-sim captures it.
function desktopFrame(seed, keysFile, frame) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "vantel-capture-"));
  const options = ["--seed", String(seed), "--frames", String(frame), "--quiet",
                   "--capture", dir, "--capture-frames", String(frame)];
  if (keysFile) options.push("--input", keysFile);
  sim(args.desktopSim, options);
  const file = path.join(dir, `frame-${String(frame).padStart(6, "0")}.png`);
  const picture = page_support.readPng(fs.readFileSync(file));
  fs.rmSync(dir, { recursive: true, force: true });
  return picture;
}

// The first pixel where two pictures differ, or null.
function firstDifference(a, b) {
  for (let i = 0; i < a.rgb.length; ++i) {
    if (a.rgb[i] !== b.rgb[i]) {
      const x = i % a.width, y = Math.floor(i / a.width);
      return `(${x}, ${y}): ${a.rgb[i].toString(16)} vs ${b.rgb[i].toString(16)}`;
    }
  }
  return null;
}

function countWhere(picture, x0, y0, x1, y1, predicate) {
  let count = 0;
  for (let y = y0; y < y1; ++y) {
    for (let x = x0; x < x1; ++x) if (predicate(picture.rgb[y * picture.width + x])) ++count;
  }
  return count;
}

function boxWhere(picture, x0, y0, x1, y1, predicate) {
  let box = null;
  for (let y = y0; y < y1; ++y) {
    for (let x = x0; x < x1; ++x) {
      if (!predicate(picture.rgb[y * picture.width + x])) continue;
      if (!box) box = { left: x, top: y, right: x, bottom: y };
      box.left = Math.min(box.left, x);
      box.right = Math.max(box.right, x);
      box.top = Math.min(box.top, y);
      box.bottom = Math.max(box.bottom, y);
    }
  }
  return box;
}

webTest("the page loads cleanly and shows the HUD, its labels and the ship where they belong", async (site) => {
  const page = await site.open();
  await page.game.startScripted(1, "", 200);
  await page.game.waitForFrame(200);
  const picture = await page.game.picture();
  await page.screenshot({ path: path.join(shots, "start.png") });
  // The HUD bar: black, white labels at the left ("SCORE") and from the middle ("HIGH SCORE").
  const score = boxWhere(picture, 0, 0, 320, 64, (p) => p === WHITE);
  const high = boxWhere(picture, 320, 0, 640, 64, (p) => p === WHITE);
  assert.ok(score && score.left <= 2 && score.right < 64 && score.bottom < 12, `SCORE label at ${JSON.stringify(score)}`);
  assert.ok(high && high.left === 320 && high.right < 440 && high.bottom < 12, `HIGH SCORE label at ${JSON.stringify(high)}`);
  const hudOther = countWhere(picture, 0, 16, 560, 64, (p) => p !== 0);
  assert.strictEqual(hudOther, 0, `${hudOther} non-black pixels in the HUD bar below the labels`);
  // The ship, centred on (32, 272) after its run-in: its 32 x 32 picture on the yellow field.
  const ship = boxWhere(picture, 0, 90, 400, 480, (p) => p !== YELLOW);
  assert.ok(ship && ship.left >= 16 && ship.right <= 47 && ship.top >= 256 && ship.bottom <= 287,
            `ship at ${JSON.stringify(ship)}, expected within x 16..47, y 256..287`);
  assert.ok(picture.rgb[272 * 640 + 32] !== YELLOW, "nothing drawn at the ship's centre");
  assert.strictEqual(page.problems.length, 0, `console and network: ${page.problems.join("; ")}`);
  const foreign = page.requests.filter((url) => !url.startsWith(site.base));
  assert.strictEqual(foreign.length, 0, `requests to other sites: ${foreign.join(", ")}`);
  assert.ok(page.requests.some((u) => u.endsWith(".wasm")), "the page did not fetch its WebAssembly");
  // What scripts/web --measure reads as the time of the first frame shown.
  const firstFrameMs = await page.evaluate(() => window.vantelPage.firstFrameMs);
  assert.ok(firstFrameMs > 0, `the page noted its first frame at ${firstFrameMs} ms`);
  await page.close();
});

webTest("ArrowRight and KeyZ move the ship and fire; released, it stops; without focus no key is held; the keys never scroll the page", async (site) => {
  const page = await site.open();
  await page.game.startKeyboard(1);
  await page.game.waitForFrame(70);  // the run-in is over at frame 64
  const x0 = await page.game.shipX();
  await page.keyboard.down("ArrowRight");
  await page.keyboard.down("z");
  await page.game.waitForFrames(20);
  const x1 = await page.game.shipX();
  const picture = await page.game.picture();
  const shots = countWhere(picture, 60, 90, 640, 480, (p) => p === WHITE);
  await page.keyboard.up("ArrowRight");
  await page.keyboard.up("z");
  await page.game.waitForFrames(2);
  const x2 = await page.game.shipX();
  await page.game.waitForFrames(10);
  const x3 = await page.game.shipX();
  assert.ok(x1 > x0 + 40, `the ship went from x ${x0} to ${x1} in 20 frames of ArrowRight`);
  assert.ok(shots > 50, `${shots} white pixels of shots right of the ship`);
  assert.strictEqual(x3, x2, `released, the ship still moved from ${x2} to ${x3}`);

  // Held while the window loses focus, or while the tab is hidden behind another: it no
  // longer counts, even when the page is back.
  const lostFocus = [
    ["the window lost focus", () => page.evaluate(() => window.dispatchEvent(new Event("blur")))],
    ["the tab was hidden", async () => {
      const other = await site.browser.newPage();
      await other.bringToFront();
      await page.bringToFront();
      await other.close();
    }],
  ];
  for (const [how, loseFocus] of lostFocus) {
    await page.keyboard.down("ArrowRight");
    await page.game.waitForFrames(3);
    const moving = await page.game.shipX();
    await page.game.waitForFrames(3);
    assert.ok(await page.game.shipX() > moving, `${how}: ArrowRight did not move the ship first`);
    await loseFocus();
    const y0 = await page.game.shipX();
    await page.game.waitForFrames(10);
    const y1 = await page.game.shipX();
    await page.keyboard.up("ArrowRight");
    await page.keyboard.down("ArrowLeft");  // back to the left, to make room for the next case
    await page.game.waitForFrames(12);
    await page.keyboard.up("ArrowLeft");
    assert.strictEqual(y1, y0, `${how}: the held key still moved the ship from ${y0} to ${y1}`);
  }
  // The game's keys and space do not scroll the page; other keys keep their meaning.
  await page.evaluate(() => {
    window.keptFromPage = {};
    window.addEventListener("keydown", (e) => { window.keptFromPage[e.code] = e.defaultPrevented; });
  });
  for (const key of ["ArrowDown", "ArrowUp", "Space", "KeyA"]) await page.keyboard.press(key);
  const kept = await page.evaluate(() => window.keptFromPage);
  assert.ok(kept.ArrowDown && kept.ArrowUp && kept.Space && kept.KeyA === false,
            `keys kept from the page: ${JSON.stringify(kept)}`);
  assert.strictEqual(page.problems.length, 0, page.problems.join("; "));
  await page.close();
});

webTest("the boss appears at frame 180, about 3 s after the start", async (site) => {
  const page = await site.open();
  await page.game.startScripted(1, "", 179);
  const started = await page.evaluate(() => performance.now());
  await page.game.waitForFrame(179);
  const before = await page.game.picture();
  await page.evaluate(() => Module._vantel_test_pause_after(181));
  await page.game.waitForFrame(181);
  const after = await page.game.picture();
  const seconds = (await page.evaluate(() => performance.now()) - started) / 1000;
  const field = (p) => p !== YELLOW;
  const beforeCount = countWhere(before, 320, 90, 640, 480, field);
  const boss = boxWhere(after, 320, 90, 640, 480, field);
  assert.strictEqual(beforeCount, 0, `${beforeCount} pixels of something right of the middle at frame 179`);
  assert.ok(boss && boss.left >= 400 && boss.top > 150 && boss.bottom < 400,
            `at frame 181 the boss is at ${JSON.stringify(boss)}`);
  // Paced at 61.2 frames a second, 181 frames take 2.96 s; the check is only that the page
  // paces at all (not unpaced, not stalled), with room for a loaded machine.
  assert.ok(seconds > 2.5 && seconds < 30, `181 frames took ${seconds.toFixed(2)} s`);
  await page.close();
});

webTest("the page lists its controls from the game's table of actions", async (site) => {
  const page = await site.open();
  const actions = await page.game.actions();
  const items = await page.$$eval("#controls li", (list) => list.map((li) => [li.textContent]));
  const told = actions.filter((a) => a.help);
  assert.ok(told.some((a) => a.name === "Z" && a.keys.includes("Z") && /fire/.test(a.help)),
            `the actions: ${JSON.stringify(actions)}`);
  assert.strictEqual(items.length, told.length, `the list: ${JSON.stringify(items)}`);
  told.forEach((a, i) => {
    assert.ok(items[i][0].includes(a.keys[0]) && items[i][0].includes(a.help), `${a.name}: ${items[i][0]}`);
    if (a.pad.length) assert.ok(items[i][0].includes(a.pad[0]), `${a.name}: ${items[i][0]}`);
  });
  await page.close();
});

webTest("a key script played into the page shows the desktop's pictures, frame for frame", async (site) => {
  const page = await site.open();
  const keys = page.game.keyScript(path.join(root, "tests/replays/run-in-steer-fire.keys"));
  // Paced as a player's game, then a stretch of the busy phase run at once.
  await page.game.startScripted(1, keys, 300);
  await page.game.waitForFrame(300);
  const paced = firstDifference(await page.game.picture(),
                                desktopFrame(1, "tests/replays/run-in-steer-fire.keys", 300));
  await page.evaluate(() => Module._vantel_test_pause_after(1200));
  await page.evaluate(() => Module._vantel_test_run(900));
  assert.strictEqual(await page.game.frames(), 1200, "the page did not reach frame 1200");
  const bullets = await page.evaluate(() => Module._vantel_test_bullets());
  const fast = firstDifference(await page.game.picture(),
                               desktopFrame(1, "tests/replays/run-in-steer-fire.keys", 1200));
  await page.screenshot({ path: path.join(shots, "script-frame-1200.png") });
  assert.ok(!paced, `frame 300 differs from the desktop's at ${paced}`);
  assert.ok(!fast, `frame 1200 (${bullets} bullets) differs from the desktop's at ${fast}`);
  await page.close();
});

webTest("the boss's last phase looks as on the desktop", async (site) => {
  const page = await site.open();
  const keys = page.game.keyScript(path.join(root, "tests/replays/autopilot-seed1.keys"));
  await page.game.startScripted(1, keys, 3000);
  await page.evaluate(() => Module._vantel_test_run(3000));
  const difference = firstDifference(await page.game.picture(),
                                     desktopFrame(1, "tests/replays/autopilot-seed1.keys", 3000));
  await page.screenshot({ path: path.join(shots, "last-phase.png") });
  assert.ok(!difference, `frame 3000 differs from the desktop's at ${difference}`);
  await page.close();
});

webTest("the page says how the game ended and starting again gives a fresh game", async (site) => {
  const endings = [
    // Seed 7 with no key loses its last ship in frame 1558, at once.
    { keys: "idle", seed: 7, frames: 1558, text: /lost/i, shot: "end-lost.png" },
    // The autopilot's game of seed 1 is won, and ends after the fade.
    { keys: "autopilot-seed1", seed: 1, frames: 3511, text: /won/i, shot: "end-won.png" },
  ];
  for (const ending of endings) {
    const page = await site.open();
    const keys = page.game.keyScript(path.join(root, `tests/replays/${ending.keys}.keys`));
    // The last few frames run paced, from the page's own animation frames.
    await page.game.startScripted(ending.seed, keys, -1);
    await page.evaluate((n) => Module._vantel_test_run(n), ending.frames - 20);
    await page.waitForFunction(() => window.vantelPage.status > 0, { timeout: 20000 });
    await page.waitForSelector("#end.shown", { timeout: 5000 });
    const text = await page.$eval("#outcome", (e) => e.textContent);
    const frames = await page.game.frames();
    await page.screenshot({ path: path.join(shots, ending.shot) });
    assert.strictEqual(frames, ending.frames, `${ending.keys}: the game ended after ${frames} frames, not ${ending.frames}`);
    assert.match(text, ending.text, `${ending.keys}: the page says "${text}"`);

    await page.click("#again");
    await page.waitForFunction(() => Module._vantel_test_frames() >= 10, { timeout: 20000 });
    const status = await page.evaluate(() => window.vantelPage.status);
    const again = await page.game.frames();
    const shown = await page.$eval("#end", (e) => e.classList.contains("shown"));
    const picture = await page.game.picture();
    const stock = countWhere(picture, 8, 68, 70, 80, (p) => p === WHITE);
    assert.ok(status === 0 && !shown, `after "Start again": status ${status}, offer still shown: ${shown}`);
    assert.ok(again < 200, `the new game is at frame ${again}`);
    assert.ok(stock > 100, `the stock shows ${stock} white pixels, not five ships`);
    assert.strictEqual(page.problems.length, 0, page.problems.join("; "));
    await page.close();
  }
});

webTest("a game's replay is offered to save when it ends, kept for the next visit, and verifies on the desktop", async (site) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "vantel-downloads-"));
  const page = await site.open();
  const client = await page.target().createCDPSession();
  await client.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: dir });
  // Seed 7 with no key loses its last ship in frame 1558.
  await page.game.startScripted(7, "", -1);
  await page.evaluate(() => Module._vantel_test_run(1540));
  await page.waitForSelector("#end.shown", { timeout: 20000 });
  assert.ok(await page.$eval("#save", (e) => !e.hidden), "no Save replay beside Start again");
  await page.screenshot({ path: path.join(shots, "end-save-replay.png") });
  await page.click("#save");
  const saved = await waitFor(() => fs.readdirSync(dir).find((n) => /^\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d_lost\.vrp$/.test(n)), 10000);
  assert.ok(saved, `downloads: ${fs.readdirSync(dir).join(", ")}`);
  const verdict = sim(args.desktopSim, ["--verify", path.join(dir, saved)]);
  assert.match(verdict, /verified: lost after 1558 frames\n$/);
  // The next visit lists it first (with the games other tests played here before it), to
  // watch or save again.
  await page.reload({ waitUntil: "load" });
  await page.waitForFunction(() => window.vantelPage.ready);
  const listed = await page.$$eval("#recent li span", (spans) => spans.map((s) => s.textContent));
  assert.strictEqual(listed[0], saved, listed.join(", "));
  assert.ok(listed.length <= 20, `${listed.length} replays kept`);
  assert.strictEqual(page.problems.length, 0, page.problems.join("; "));
  await page.close();
  fs.rmSync(dir, { recursive: true, force: true });
});

// The folder where each platform's test leaves the replay of a real game, for the others to
// check (tests/replay_table.py); unset, the replay is not kept.
const RECORDINGS = process.env.VANTEL_RECORDINGS || "";

webTest("a game played with keys of the DevTools keyboard leaves a replay that both simulators verify", async (site) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "vantel-downloads-"));
  const page = await site.open();
  const client = await page.target().createCDPSession();
  await client.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: dir });
  // The page's own game, of a seed it chose, begun by a key, steered and fired at the game's
  // own pace...
  await page.keyboard.press("KeyX");
  await page.game.waitForFrame(70);
  for (const [keys, frames] of [[["ArrowRight", "z"], 40], [["ArrowUp"], 20], [["ShiftLeft", "ArrowDown"], 20]]) {
    for (const k of keys) await page.keyboard.down(k);
    await page.game.waitForFrames(frames);
    for (const k of keys) await page.keyboard.up(k);
  }
  // ...then left to lose its ships with no key held, its frames run at once.
  await page.evaluate(() => Module._vantel_test_run(100000));
  await page.waitForSelector("#end.shown", { timeout: 20000 });
  const frames = await page.game.frames();
  await page.click("#save");
  const saved = await waitFor(() => fs.readdirSync(dir).find((n) => /_lost\.vrp$/.test(n)), 10000);
  assert.ok(saved, `downloads: ${fs.readdirSync(dir).join(", ")}`);
  const file = path.join(dir, saved);
  for (const program of [args.desktopSim, args.webSim]) {
    assert.strictEqual(sim(program, ["--verify", file]), `${file}: verified: lost after ${frames} frames\n`);
  }
  // The keys pressed are in it.
  const keys = sim(args.desktopSim, ["--replay", file, "--record", "-", "--quiet"]);
  for (const held of ["Right+Z", "Up", "Down+Shift"]) assert.ok(keys.includes(` ${held}\n`), held);
  if (RECORDINGS) {
    fs.mkdirSync(RECORDINGS, { recursive: true });
    fs.copyFileSync(file, path.join(RECORDINGS, "page.vrp"));
  }
  assert.strictEqual(page.problems.length, 0, page.problems.join("; "));
  await page.close();
  fs.rmSync(dir, { recursive: true, force: true });
});

webTest("a replay picked or dropped plays in the page, faster with 0, and says it verified; a file that is not a replay is named", async (site) => {
  const page = await site.open();
  await page.keyboard.press("KeyX");
  await page.game.waitForFrame(30);
  const input = await page.$("#pick");
  await input.uploadFile(path.join(root, "tests/replays/early-loss.vrp"));
  await page.waitForFunction(() => /^Replay: 1x, frame \d+ of 1558/.test(document.getElementById("note").textContent), { timeout: 10000 });
  // The game it cut short is kept first among the last games, closed, and verifies.
  const [kept] = await page.evaluate(() => JSON.parse(localStorage.getItem("vantel-replays")));
  assert.match(kept.name, /_closed\.vrp$/);
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "vantel-kept-"));
  fs.writeFileSync(path.join(dir, kept.name), Buffer.from(kept.data, "base64"));
  assert.match(sim(args.desktopSim, ["--verify", path.join(dir, kept.name)]), /: verified: closed after \d+ frames\n$/);
  fs.rmSync(dir, { recursive: true, force: true });
  await page.screenshot({ path: path.join(shots, "replay-watching.png") });
  await page.keyboard.press("Digit0");
  await page.waitForSelector("#end.shown", { timeout: 30000 });
  assert.strictEqual(await page.$eval("#outcome", (e) => e.textContent), "verified: lost after 1558 frames");
  assert.ok(await page.$eval("#save", (e) => e.hidden), "a watched replay offers no new save");

  // Dropped onto the page: a replay plays, anything else is named.
  const drop = (bytes, name) => page.evaluate((bytes, name) => {
    const data = new DataTransfer();
    data.items.add(new File([new Uint8Array(bytes)], name));
    document.dispatchEvent(new DragEvent("drop", { dataTransfer: data, bubbles: true, cancelable: true }));
  }, bytes, name);
  await drop([...Buffer.from("not a replay\n")], "notes.vrp");
  await page.waitForFunction(() => /not a replay this game can play: not a Vantel replay\.$/.test(document.getElementById("note").textContent), { timeout: 10000 });
  await drop([...fs.readFileSync(path.join(root, "tests/replays/closed-halfway.vrp"))], "closed.vrp");
  await page.waitForFunction(() => /^Replay: 1x/.test(document.getElementById("note").textContent), { timeout: 10000 });
  await page.keyboard.press("Digit0");
  await page.waitForSelector("#end.shown", { timeout: 30000 });
  assert.strictEqual(await page.$eval("#outcome", (e) => e.textContent), "verified: closed after 1755 frames");
  assert.strictEqual(page.problems.length, 0, page.problems.join("; "));
  await page.close();
});

// --- As a phone: 412 x 915 CSS pixels at a device pixel ratio of 2.625, with touch. ---------
const PHONE = { width: 412, height: 915, ratio: 2.625 };

// A page loaded as the phone held `orientation` ("portrait" or "landscape") shows it, with
// page.cdp to send it touches.
function phone(site, orientation) {
  const upright = orientation === "portrait";
  return site.open(site.base, async (page) => {
    const cdp = await page.target().createCDPSession();
    await cdp.send("Emulation.setDeviceMetricsOverride", {
      width: upright ? PHONE.width : PHONE.height, height: upright ? PHONE.height : PHONE.width,
      deviceScaleFactor: PHONE.ratio, mobile: true,
      screenOrientation: upright ? { type: "portraitPrimary", angle: 0 } : { type: "landscapePrimary", angle: 90 },
    });
    await cdp.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
    page.cdp = cdp;
  });
}

// Touches by the DevTools protocol: `points` are [x, y] in CSS pixels, the first finger first.
function touch(page, type, points) {
  return page.cdp.send("Input.dispatchTouchEvent", {
    type, touchPoints: points.map(([x, y], id) => ({ x, y, id, radiusX: 5, radiusY: 5, force: 1 })),
  });
}

// A screenshot of the phone's whole screen (puppeteer's own would cut it to its viewport).
async function phoneShot(page, name) {
  const { data } = await page.cdp.send("Page.captureScreenshot", { format: "png" });
  fs.writeFileSync(path.join(shots, name), Buffer.from(data, "base64"));
}

// How far the page has scrolled, whichever element would scroll.
function scrolled(page) {
  return page.evaluate(() => Math.max(window.scrollX, window.scrollY, document.scrollingElement.scrollTop,
                                      document.scrollingElement.scrollLeft));
}

// The picture's box on the page, in CSS pixels.
function pictureBox(page) {
  return page.$eval("#game", (c) => { const r = c.getBoundingClientRect(); return { x: r.x, y: r.y, w: r.width, h: r.height }; });
}

webTest("as a phone, in portrait and landscape, the game fills the space the scaling rule gives, waits for a tap and says how to steer", async (site) => {
  for (const orientation of ["portrait", "landscape"]) {
    const page = await phone(site, orientation);
    await new Promise((r) => setTimeout(r, 1000));
    assert.strictEqual(await page.game.frames(), 0, `${orientation}: a frame ran before the player touched`);
    assert.ok(await page.$eval("#ready", (e) => !e.hidden), `${orientation}: no call to play`);
    assert.match(await page.$eval("#ready", (e) => e.innerText), /Tap or press a key to play\s+Drag anywhere to steer; the ship fires while you touch/);
    const box = await pictureBox(page);
    const viewport = await page.evaluate(() => [window.innerWidth, window.innerHeight]);
    if (orientation === "portrait") {
      // At the top, the whole width.
      assert.ok(box.y < 2 && Math.abs(box.w - viewport[0]) <= 1, `portrait picture ${JSON.stringify(box)} in ${viewport}`);
    } else {
      // The scaling rule's area of the whole height: twice the picture, 1280 x 960 device pixels.
      const area = expectedArea(Math.round(viewport[0] * PHONE.ratio), Math.round(viewport[1] * PHONE.ratio));
      assert.ok(Math.abs(box.w * PHONE.ratio - area.w) <= 2 && Math.abs(box.h * PHONE.ratio - area.h) <= 2,
                `landscape picture ${JSON.stringify(box)}, the rule gives ${JSON.stringify(area)}`);
    }
    await phoneShot(page, `phone-${orientation}-waiting.png`);
    // A tap starts it; the hint goes.
    await touch(page, "touchStart", [[box.x + box.w / 2, box.y + box.h / 2]]);
    await touch(page, "touchEnd", []);
    await page.game.waitForFrame(120);
    assert.ok(await page.$eval("#ready", (e) => e.hidden), `${orientation}: the call to play stayed`);
    assert.ok(await page.$eval("#touch-hint", (e) => e.hidden), `${orientation}: the hint stayed after a touch`);
    await phoneShot(page, `phone-${orientation}-playing.png`);
    assert.strictEqual(await scrolled(page), 0);
    assert.strictEqual(page.problems.length, 0, page.problems.join("; "));
    await page.close();
  }
});

webTest("no frame runs before the first key, click or touch; a shortcut is no key", async (site) => {
  const ways = {
    key: (page) => page.keyboard.press("KeyX"),
    click: async (page) => { const b = await pictureBox(page); await page.mouse.click(b.x + 20, b.y + 100); },
    touch: async (page) => { await touch(page, "touchStart", [[100, 100]]); await touch(page, "touchEnd", []); },
  };
  for (const [way, act] of Object.entries(ways)) {
    const page = way === "touch" ? await phone(site, "landscape") : await site.open();
    await new Promise((r) => setTimeout(r, 700));
    assert.strictEqual(await page.game.frames(), 0, `${way}: frames ran before it`);
    const still = await page.game.picture();
    if (way === "key") {
      // Alt+Tab to another window, Ctrl on its own, Tab to a button: nobody arrived to play.
      await page.keyboard.down("Alt");
      await page.keyboard.press("Tab");
      await page.keyboard.up("Alt");
      await page.keyboard.press("Control");
      await page.keyboard.press("Tab");
      await new Promise((r) => setTimeout(r, 300));
      assert.strictEqual(await page.game.frames(), 0, "a shortcut started the game");
    }
    await act(page);
    await page.game.waitForFrame(5);
    // The still picture was the game's own: the backdrop and the bar.
    assert.strictEqual(still.rgb[640 * 300 + 320], 0xffff00, `${way}: the still picture`);
    await page.close();
  }
});

webTest("as a phone on its side, a swipe scrolls to what is below the game once it has ended", async (site) => {
  const page = await phone(site, "landscape");
  const box = await pictureBox(page);
  const swipeUp = async () => {
    const x = box.x + box.w / 2;
    await touch(page, "touchStart", [[x, 350]]);
    for (let y = 330; y >= 50; y -= 20) await touch(page, "touchMove", [[x, y]]);
    await touch(page, "touchEnd", []);
    await new Promise((r) => setTimeout(r, 500));
  };
  await touch(page, "touchStart", [[box.x + 40, 200]]);
  await touch(page, "touchEnd", []);
  await page.game.waitForFrame(5);
  await swipeUp();
  assert.strictEqual(await scrolled(page), 0, "the page scrolled during the game");
  // Seed 7 with no key loses its last ship in frame 1558.
  await page.game.startScripted(7, "", -1);
  await page.evaluate(() => Module._vantel_test_run(1550));
  await page.waitForSelector("#end.shown", { timeout: 20000 });
  await swipeUp();
  assert.ok(await scrolled(page) > 0, "a swipe did not scroll the page after the game");
  const watch = await page.$eval("#watch", (b) => b.getBoundingClientRect().bottom);
  assert.ok(watch <= await page.evaluate(() => window.innerHeight), `"Watch a replay" is still out of sight at ${watch}`);
  assert.strictEqual(page.problems.length, 0, page.problems.join("; "));
  await page.close();
});

webTest("a drag moves the ship as far as the finger, each way and diagonally; it fires while touched; a second finger changes nothing; nothing scrolls", async (site) => {
  const page = await phone(site, "landscape");
  const box = await pictureBox(page);
  const cssPerGamePixel = box.w / 640;
  const drags = [["right", 120, 0], ["left", -80, 0], ["down", 0, 60], ["up", 0, -90], ["down right", 50, 50], ["up left", -70, -40]];
  for (const [name, dx, dy] of drags) {
    // Each in a game of its own, done before the boss comes at frame 180: past the run-in, the
    // ship taken to the middle by the keyboard.
    await page.game.startKeyboard(3);
    await page.game.waitForFrame(66);
    await page.keyboard.down("ArrowRight");
    await page.game.waitForFrames(35);
    await page.keyboard.up("ArrowRight");
    await page.game.waitForFrames(1);
    const [x0, y0] = await page.game.ship();
    // Anywhere on the game: here on the far side of the picture from the ship.
    const from = [box.x + box.w * 0.7, box.y + box.h * 0.6];
    await touch(page, "touchStart", [from]);
    for (let i = 1; i <= 10; ++i) {
      await touch(page, "touchMove", [[from[0] + dx * cssPerGamePixel * i / 10, from[1] + dy * cssPerGamePixel * i / 10]]);
      await page.game.waitForFrames(1);
      assert.strictEqual(await scrolled(page), 0, `${name}: the page scrolled`);
    }

    await page.game.waitForFrames(50);
    const held = await page.game.lastKeys();
    const [x1, y1] = await page.game.ship();
    await touch(page, "touchEnd", []);
    await page.game.waitForFrames(2);
    const after = await page.game.lastKeys();
    // Moved by the drag, give or take one step (3.5 game pixels); fired while touched only.
    assert.ok(Math.abs(x1 - x0 - dx) <= 3.5 && Math.abs(y1 - y0 - dy) <= 3.5,
              `${name}: the ship went from ${x0},${y0} to ${x1},${y1} for a drag of ${dx},${dy}`);
    assert.deepStrictEqual(held, ["Z"], `${name}: keys held at rest under the finger`);
    assert.deepStrictEqual(after, [], `${name}: keys held after the finger lifted`);
  }
  // A second finger, put down and dragged while the first rests, changes nothing.
  const [x0, y0] = await page.game.ship();
  const first = [box.x + box.w * 0.5, box.y + box.h * 0.5];
  await touch(page, "touchStart", [first]);
  await touch(page, "touchStart", [first, [box.x + 40, box.y + 40]]);
  for (let i = 1; i <= 5; ++i) {
    await touch(page, "touchMove", [first, [box.x + 40 + 30 * i, box.y + 40 + 20 * i]]);
    await page.game.waitForFrames(2);
  }
  await page.game.waitForFrames(20);
  assert.deepStrictEqual(await page.game.ship(), [x0, y0], "the second finger moved the ship");
  await touch(page, "touchEnd", []);
  assert.strictEqual(await scrolled(page), 0);
  assert.strictEqual(page.problems.length, 0, page.problems.join("; "));
  await page.close();
});

webTest("a touch game's replay verifies on the desktop and both simulators give it the same digest", async (site) => {
  const page = await phone(site, "landscape");
  const box = await pictureBox(page);
  const at = [box.x + box.w / 2, box.y + box.h / 2];
  await touch(page, "touchStart", [at]);
  await page.game.waitForFrame(200);  // past the blinking, the boss there
  for (let i = 1; i <= 20; ++i) {
    await touch(page, "touchMove", [[at[0] + 4 * i, at[1] - 2 * i]]);
    await page.game.waitForFrames(1);
    // Halfway: the ship follows the finger, firing.
    if (i === 10) await phoneShot(page, "phone-mid-drag.png");
  }
  await page.game.waitForFrames(30);
  await touch(page, "touchEnd", []);
  await page.evaluate(() => Module._vantel_test_run(100000));
  await page.waitForSelector("#end.shown", { timeout: 20000 });
  const bytes = await page.evaluate(() => Array.from(Module.HEAPU8.subarray(Module._vantel_replay_data(), Module._vantel_replay_data() + Module._vantel_replay_size())));
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "vantel-touch-"));
  const file = path.join(dir, "touch.vrp");
  fs.writeFileSync(file, Buffer.from(bytes));
  assert.match(sim(args.desktopSim, ["--verify", file]), /touch\.vrp: verified: lost after \d+ frames\n$/);
  const keys = sim(args.desktopSim, ["--replay", file, "--record", "-", "--quiet"]);
  assert.match(keys, / Right\+Up\+Z\n| Up\+Right\+Z\n/, "the drag's keys are in it");
  assert.strictEqual(digestOf(args.desktopSim, ["--replay", file]), digestOf(args.webSim, ["--replay", file]));
  fs.rmSync(dir, { recursive: true, force: true });
  await page.close();
});

webTest("installable, and with the network cut a reloaded page still plays", async (site) => {
  const page = await site.open();
  const cdp = await page.target().createCDPSession();
  const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
  assert.deepStrictEqual(installabilityErrors, []);
  // The whole site kept by the service worker on this first visit.
  await page.evaluate(() => navigator.serviceWorker.ready);
  const kept = await page.evaluate(async () => {
    const names = await caches.keys();
    const cache = await caches.open(names.find((n) => n.startsWith("vantel-")));
    return (await cache.keys()).map((r) => new URL(r.url).pathname);
  });
  for (const file of ["/", "/index.html", "/vantel.js", "/vantel.wasm", "/manifest.webmanifest", "/icon-192.png", "/icon-512.png"]) {
    assert.ok(kept.includes(file), `${file} is not kept: ${kept.join(", ")}`);
  }
  await page.setOfflineMode(true);
  await page.reload({ waitUntil: "load" });
  await page.waitForFunction(() => window.vantelPage.ready, { timeout: 20000 });
  await page.keyboard.press("KeyX");
  await page.game.waitForFrame(30);
  await page.setOfflineMode(false);
  await page.close();
});

webTest("a site whose files are not those its worker was built with keeps none of them, and still plays", async () => {
  // The site caught halfway through an upload: the worker of one version, a vantel.js of another.
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "vantel-mixed-site-"));
  fs.cpSync(args.site, dir, { recursive: true });
  fs.appendFileSync(path.join(dir, "vantel.js"), "\n// another version's\n");
  const mixed = await page_support.openSite(dir);
  try {
    const page = await mixed.open();
    const outcome = await page.evaluate(async () => {
      // As the page registers it; a first install that fails leaves no registration behind.
      const registration = await navigator.serviceWorker.register("service-worker.js");
      const worker = registration.installing || registration.waiting || registration.active;
      if (!worker) return { state: "none", kept: await caches.keys() };
      const settled = () => worker.state === "redundant" || worker.state === "activated";
      if (!settled()) {
        await new Promise((resolve) => worker.addEventListener("statechange", () => settled() && resolve()));
      }
      return { state: worker.state, kept: await caches.keys() };
    });
    assert.strictEqual(outcome.state, "redundant", "the worker installed");
    assert.deepStrictEqual(outcome.kept.filter((name) => name.startsWith("vantel-")), []);
    await page.keyboard.press("KeyX");
    await page.game.waitForFrame(30);
    assert.strictEqual(page.problems.length, 0, page.problems.join("; "));
    await page.close();
  } finally {
    await mixed.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

// Polls `find` until it returns something, or gives up after `ms`.
async function waitFor(find, ms) {
  for (const end = Date.now() + ms; Date.now() < end; await new Promise((r) => setTimeout(r, 100))) {
    const found = find();
    if (found) return found;
  }
  return find();
}

// The window's rule: the largest whole scale if it fills 7/8 of the largest 4:3 fit, else
// that fit, centred.
function expectedArea(width, height) {
  let fitW = width, fitH = Math.floor((width * 480) / 640);
  if (width * 480 > height * 640) {
    fitH = height;
    fitW = Math.floor((height * 640) / 480);
  }
  const whole = Math.min(Math.floor(width / 640), Math.floor(height / 480));
  if (whole >= 1 && whole * 640 * 8 >= fitW * 7) {
    fitW = whole * 640;
    fitH = whole * 480;
  }
  return { x: Math.floor((width - fitW) / 2), y: Math.floor((height - fitH) / 2), w: fitW, h: fitH };
}

webTest("the picture follows the page's size by the window's scaling rule, fullscreen too", async (site) => {
  const page = await site.open();
  const placed = () => page.evaluate(() => {
    const stage = document.getElementById("stage").getBoundingClientRect();
    const game = document.getElementById("game").getBoundingClientRect();
    return { sw: Math.round(stage.width), sh: Math.round(stage.height),
             x: Math.round(game.left - stage.left), y: Math.round(game.top - stage.top),
             w: Math.round(game.width), h: Math.round(game.height),
             sharp: getComputedStyle(document.getElementById("game")).imageRendering };
  });
  const wrong = [];
  for (const viewport of [{ width: 1000, height: 760 }, { width: 1500, height: 1200 },
                          { width: 2000, height: 1200 }, { width: 640, height: 480 }]) {
    await page.setViewport(viewport);
    await page.waitForFunction(() => new Promise((r) => requestAnimationFrame(() => r(true))));
    const got = await placed();
    const want = expectedArea(got.sw, got.sh);
    if (got.x !== want.x || got.y !== want.y || got.w !== want.w || got.h !== want.h) {
      wrong.push(`${viewport.width}x${viewport.height}: ${JSON.stringify(got)}, want ${JSON.stringify(want)}`);
    }
    if (got.sharp !== "pixelated" && got.sharp !== "crisp-edges") wrong.push(`image-rendering ${got.sharp}`);
  }
  await page.setViewport({ width: 1280, height: 1024 });
  await page.click("#fullscreen");
  await page.waitForFunction(() => document.fullscreenElement === document.getElementById("stage"), { timeout: 5000 });
  await page.waitForFunction(() => new Promise((r) => requestAnimationFrame(() => r(true))));
  const full = await placed();
  const want = expectedArea(full.sw, full.sh);
  await page.screenshot({ path: path.join(shots, "fullscreen.png") });
  if (full.w !== want.w || full.h !== want.h || full.x !== want.x || full.y !== want.y) {
    wrong.push(`fullscreen: ${JSON.stringify(full)}, want ${JSON.stringify(want)}`);
  }
  assert.strictEqual(wrong.length, 0, wrong.join("; "));
  assert.strictEqual(page.problems.length, 0, page.problems.join("; "));
  await page.close();
});

webTest("a gamepad steers by its left stick and fires with the bottom face button", async (site) => {
  const page = await site.browser.newPage();
  // A standard-layout pad, as the browser's gamepad interface reports one; the test sets
  // what is pressed through window.testPad.
  await page.evaluateOnNewDocument(() => {
    window.testPad = { buttons: new Array(17).fill(false), axes: [0, 0, 0, 0] };
    navigator.getGamepads = () => [{
      connected: true, mapping: "standard",
      buttons: window.testPad.buttons.map((pressed) => ({ pressed, value: pressed ? 1 : 0 })),
      axes: window.testPad.axes,
    }];
  });
  await page.goto(site.base, { waitUntil: "load" });
  await page.waitForFunction(() => window.vantelPage && window.vantelPage.ready, { timeout: 30000 });
  page.game = await site.hooks(page);
  await page.game.startKeyboard(1);
  await page.game.waitForFrame(70);
  // A stick resting in its dead zone holds nothing.
  await page.evaluate(() => { window.testPad.axes[0] = 0.2; window.testPad.axes[1] = -0.1; });
  const x0 = await page.game.shipX();
  await page.game.waitForFrames(5);
  const x1 = await page.game.shipX();
  await page.evaluate(() => { window.testPad.axes[0] = 0.9; window.testPad.axes[1] = 0.2; window.testPad.buttons[0] = true; });
  await page.game.waitForFrames(20);
  const x2 = await page.game.shipX();
  const picture = await page.game.picture();
  const shots = countWhere(picture, 60, 90, 640, 480, (p) => p === WHITE);
  await page.close();
  assert.strictEqual(x1, x0, `a stick in its dead zone moved the ship from ${x0} to ${x1}`);
  assert.ok(x2 > x1 + 40, `the stick pushed right moved the ship from ${x1} to ${x2} in 20 frames`);
  assert.ok(shots > 50, `${shots} white pixels of shots with the bottom face button held`);
});

// --- After the last test -----------------------------------------------------------------

after(async () => {
  if (site) await site.close();
});

// Once the runner's own report is out, so that this line closes the output.
process.on("exit", () => {
  console.log(`screenshots in ${shots}`);
  console.log(`${tally.passed} passed, ${tally.failed} failed`);
  if (tally.failed > 0) process.exitCode = 1;
});
