"use strict";
// Plays replay files in the page, one page each, as a player does: picked with "Watch a
// replay", then 0 for as fast as it goes. Prints one line per file: its name, a tab, and what
// the page said at the end ("verified: lost after 1558 frames", or why it went another way).
// A screenshot of each, while it plays, goes to --shots as replay-page-NAME.png.
//
// node tests/web/watch_replays.cjs --site build-web/site --shots DIR FILE...
const fs = require("fs");
const path = require("path");
const page_support = require("./page_support.cjs");

async function main() {
  const argv = process.argv.slice(2);
  const files = [];
  const options = {};
  for (let i = 0; i < argv.length; ++i) {
    if (argv[i].startsWith("--")) options[argv[i].slice(2)] = argv[++i];
    else files.push(argv[i]);
  }
  if (!options.site || files.length === 0) {
    console.error("usage: watch_replays.cjs --site DIR [--shots DIR] FILE...");
    process.exit(2);
  }
  const site = await page_support.openSite(options.site);
  try {
    for (const file of files) {
      const name = path.basename(file, ".vrp");
      const page = await site.open();
      await (await page.$("#pick")).uploadFile(file);
      // Four seconds in, or a second before its end for a shorter one.
      await page.waitForFunction(() => {
        const at = /frame (\d+) of (\d+)/.exec(document.getElementById("note").textContent);
        return document.getElementById("end").classList.contains("shown") ||
               (at && Number(at[1]) >= Math.min(240, Number(at[2]) - 60));
      }, { timeout: 30000, polling: "raf" });
      if (options.shots) {
        fs.mkdirSync(options.shots, { recursive: true });
        await page.screenshot({ path: path.join(options.shots, `replay-page-${name}.png`) });
      }
      await page.keyboard.press("0");  // as fast as it goes
      await page.waitForSelector("#end.shown", { timeout: 60000 });
      const said = await page.$eval("#outcome", (e) => e.textContent);
      const problems = page.problems.length ? ` (page problems: ${page.problems.join("; ")})` : "";
      console.log(`${file}\t${said}${problems}`);
      await page.close();
    }
  } finally {
    await site.close();
  }
}

main().catch((error) => {
  console.error(error.stack || String(error));
  process.exit(1);
});
