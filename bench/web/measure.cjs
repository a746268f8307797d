// The page's figures against the desktop's, run by scripts/web --measure:
// - the peak frame's drawing and present in Chromium, and its ratio to the desktop's
//   BM_DrawPeakFrame measured in the same run;
// - the page's weight, all its files gzipped (goal: at most 200 KB);
// - the time from navigation to the first frame shown on 127.0.0.1 (goal: at most 500 ms);
// - the game's frames per second over 10 s in the browser (goal: 61.2 +- 0.2), and the frames
//   the catch-up cap gave up;
// - the same with the CPU throttled (Emulation.setCPUThrottlingRate) as a modest phone's:
//   frames per second (goal: 61.2 +- 0.5) and the peak frame at 8 x, the first frame at 4 x.
//
//   node measure.cjs --root REPO --site DIR --desktop-bench FILE
"use strict";

const { execFileSync } = require("child_process");
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");
const support = require("../../tests/web/page_support.cjs");

const args = support.parseArgs(process.argv.slice(2));

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// BM_DrawPeakFrame's median of five, in ms per frame.
function desktopDrawMs() {
  const out = execFileSync(args.desktopBench, [
    "--benchmark_filter=^BM_DrawPeakFrame$", "--benchmark_repetitions=5",
    "--benchmark_report_aggregates_only=true", "--benchmark_format=json",
  ], { cwd: args.root, encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] });
  const row = JSON.parse(out).benchmarks.find((b) => b.aggregate_name === "median");
  const scale = { ns: 1e-6, us: 1e-3, ms: 1 }[row.time_unit];
  return row.real_time * scale;
}

function pageWeight() {
  let raw = 0, gzipped = 0;
  const files = [];
  for (const name of fs.readdirSync(args.site)) {
    const bytes = fs.readFileSync(path.join(args.site, name));
    const packed = zlib.gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    gzipped += packed;
    files.push(`${name} ${bytes.length} -> ${packed}`);
  }
  return { raw, gzipped, files };
}

(async () => {
  const weight = pageWeight();
  const site = await support.openSite(args.site);
  try {
    // Time to the first frame shown, from navigation: seven fresh loads, the CPU as it is and
    // throttled 4 x.
    const firstFrame = async (rate) => {
      const firsts = [];
      for (let i = 0; i < 7; ++i) {
        // Each load from the network, as a first visit: not from the service worker's copy.
        const page = await site.open(site.base, async (p) => {
          await p.setBypassServiceWorker(true);
          const cdp = await p.target().createCDPSession();
          await cdp.send("Emulation.setCPUThrottlingRate", { rate });
        });
        await page.waitForFunction(() => window.vantelPage.firstFrameMs !== null, { timeout: 60000 });
        firsts.push(await page.evaluate(() => window.vantelPage.firstFrameMs));
        await page.close();
      }
      return firsts;
    };
    const firsts = await firstFrame(1);
    const firstsThrottled = await firstFrame(4);

    // Frames per second over 10 s of a game playing itself (no keys: the ship waits), and the
    // peak frame: the autopilot's game of seed 1, frame 2333, reached at once.
    const page = await site.open();
    const cdp = await page.target().createCDPSession();
    const keys = page.game.keyScript(path.join(args.root, "tests/replays/autopilot-seed1.keys"));
    const run = async (rate) => {
      await cdp.send("Emulation.setCPUThrottlingRate", { rate });
      await page.game.startScripted(1, "", -1);
      await page.game.waitForFrame(60);
      const [fps, dropped] = await page.evaluate(() => new Promise((resolve) => {
        const f0 = Module._vantel_test_frames(), t0 = performance.now();
        setTimeout(() => {
          resolve([(Module._vantel_test_frames() - f0) / ((performance.now() - t0) / 1000),
                   Module._vantel_test_dropped_frames()]);
        }, 10000);
      }));
      const toPeak = async () => {
        await page.game.startScripted(1, keys, 2333);
        await page.evaluate(() => Module._vantel_test_run(2333));
      };
      await toPeak();
      const bullets = await page.evaluate(() => Module._vantel_test_bullets());
      const draw = median(await page.evaluate(() => [1, 2, 3, 4, 5].map(() => Module._vantel_test_draw_ms(100, 0))));
      const drawShow = median(await page.evaluate(() => [1, 2, 3, 4, 5].map(() => Module._vantel_test_draw_ms(100, 1))));
      // The 60 frames after the peak, each sent as play sends it: only its changed rows; the
      // median of five runs of them.
      const presents = [];
      for (let i = 0; i < 5; ++i) {
        if (i > 0) await toPeak();
        await page.evaluate(() => Module._vantel_test_pause_after(-1));
        presents.push(await page.evaluate(() => Module._vantel_test_present_ms(60)));
      }
      return { fps, dropped, bullets, draw, drawShow, present: median(presents) };
    };
    const plain = await run(1);
    const throttled = await run(8);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
    await page.close();

    const desktopMs = desktopDrawMs();
    console.log(`page weight: ${weight.files.join(", ")}`);
    console.log(`page weight: ${(weight.gzipped / 1024).toFixed(1)} KiB gzipped (${(weight.raw / 1024).toFixed(1)} KiB raw), goal <= 200 KB`);
    const firstLine = (values) => `${median(values).toFixed(0)} ms after navigation (median of ${values.map((t) => t.toFixed(0)).join(", ")})`;
    console.log(`first frame shown: ${firstLine(firsts)}, goal <= 500 ms`);
    console.log(`first frame shown, CPU 4 x slower: ${firstLine(firstsThrottled)}, goal <= 1500 ms`);
    for (const [name, m] of [["", plain], [", CPU 8 x slower", throttled]]) {
      console.log(`game frames per second over 10 s${name}: ${m.fps.toFixed(2)}, goal 61.2 +- ${name ? 0.5 : 0.2}; frames given up by the catch-up cap: ${m.dropped}, goal 0`);
      console.log(`peak frame (seed 1, frame 2333, ${m.bullets} bullets)${name}: draw ${m.draw.toFixed(3)} ms; draw + present ${(m.draw + m.present).toFixed(3)} ms with the rows that changed sent, as in play (the 60 frames after it, median of 5), goal <= ${name ? 2 : 0.2} ms; ${m.drawShow.toFixed(3)} ms with every row sent`);
    }
    console.log(`desktop BM_DrawPeakFrame ${desktopMs.toFixed(4)} ms: the page's drawing is ${(plain.draw / desktopMs).toFixed(2)} x it (goal <= 2)`);
  } finally {
    await site.close();
  }
})().catch((error) => {
  console.error(`measure: ${error.message}`);
  process.exit(1);
});
