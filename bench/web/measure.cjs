// The page's figures against the desktop's, run by scripts/web --measure:
// - the peak frame's drawing and present in Chromium, and its ratio to the desktop's
//   BM_DrawPeakFrame measured in the same run;
// - the page's weight, all its files gzipped (goal: at most 200 KB);
// - the time from navigation to the first frame shown on 127.0.0.1 (goal: at most 500 ms);
// - the game's frames per second over 10 s in the browser (goal: 61.2 +- 0.2).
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
    // Time to the first frame shown, from navigation: seven fresh loads.
    const firsts = [];
    for (let i = 0; i < 7; ++i) {
      const page = await site.open();
      await page.waitForFunction(() => window.vantelPage.firstFrameMs !== null, { timeout: 30000 });
      firsts.push(await page.evaluate(() => window.vantelPage.firstFrameMs));
      await page.close();
    }

    // Frames per second over 10 s of a game playing itself (no keys: the ship waits).
    const page = await site.open();
    await page.game.startScripted(1, [], -1);
    await page.game.waitForFrame(60);
    const rate = await page.evaluate(() => new Promise((resolve) => {
      const f0 = Module._vantel_test_frames(), t0 = performance.now();
      setTimeout(() => {
        resolve((Module._vantel_test_frames() - f0) / ((performance.now() - t0) / 1000));
      }, 10000);
    }));

    // The peak frame: the autopilot's game of seed 1, frame 2333, reached at once.
    const keys = support.readKeyScript(path.join(args.root, "tests/replays/autopilot-seed1.keys"));
    await page.game.startScripted(1, keys, 2333);
    await page.evaluate(() => Module._vantel_test_run(2333));
    const bullets = await page.evaluate(() => Module._vantel_test_bullets());
    const drawMs = median(await page.evaluate(() => [1, 2, 3, 4, 5].map(() => Module._vantel_test_draw_ms(200, 0))));
    const drawShowMs = median(await page.evaluate(() => [1, 2, 3, 4, 5].map(() => Module._vantel_test_draw_ms(200, 1))));
    await page.close();

    const desktopMs = desktopDrawMs();
    console.log(`page weight: ${weight.files.join(", ")}`);
    console.log(`page weight: ${(weight.gzipped / 1024).toFixed(1)} KiB gzipped (${(weight.raw / 1024).toFixed(1)} KiB raw), goal <= 200 KB`);
    console.log(`first frame shown: ${median(firsts).toFixed(0)} ms after navigation (median of ${firsts.map((t) => t.toFixed(0)).join(", ")}), goal <= 500 ms`);
    console.log(`game frames per second over 10 s: ${rate.toFixed(2)}, goal 61.2 +- 0.2`);
    console.log(`peak frame (seed 1, frame 2333, ${bullets} bullets): draw ${drawMs.toFixed(3)} ms, draw + present ${drawShowMs.toFixed(3)} ms in Chromium; desktop BM_DrawPeakFrame ${desktopMs.toFixed(3)} ms; ratio ${(drawShowMs / desktopMs).toFixed(2)} (draw alone ${(drawMs / desktopMs).toFixed(2)})`);
  } finally {
    await site.close();
  }
})().catch((error) => {
  console.error(`measure: ${error.message}`);
  process.exit(1);
});
