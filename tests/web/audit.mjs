// Lighthouse's audit of the served web version, on a phone and on a desktop, judged.
// Usage: node tests/web/audit.mjs URL   (scripts/web-test.sh runs it; Lighthouse comes from
// build-web/npm, the browser is Debian's Chromium unless CHROMIUM names another)
//
// Accessibility, best practices and SEO must score 100 on both. Performance depends on how busy
// the machine is: its score and total blocking time are printed, and only what the load of the
// machine cannot move is asserted: no layout shift at all, and first and largest contentful
// paint scored 0.9 or more. WEDGORA_AUDIT_PERFORMANCE=0.95 (say) asserts the phone's performance
// score too, on a quiet machine.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const url = process.argv[2];
if (!url) {
  console.error('usage: node tests/web/audit.mjs URL');
  process.exit(2);
}
const repository = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const lighthouse = path.join(repository, 'build-web/npm/node_modules/.bin/lighthouse');
if (!fs.existsSync(lighthouse)) {
  console.error('lighthouse is not in build-web/npm: run scripts/web-test.sh once first');
  process.exit(2);
}
const reports = fs.mkdtempSync(path.join(os.tmpdir(), 'wedgora-audit-'));
const strict = Number(process.env.WEDGORA_AUDIT_PERFORMANCE || 0);

let failed = 0;
for (const [form, preset] of [['phone', []], ['desktop', ['--preset=desktop']]]) {
  const report = path.join(reports, `${form}.json`);
  const started = Date.now();
  execFileSync(lighthouse, [url, ...preset, '--only-categories=performance,accessibility,best-practices,seo',
    '--chrome-flags=--headless=new --no-sandbox --disable-gpu', '--output=json', `--output-path=${report}`, '--quiet'],
  { env: { ...process.env, CHROME_PATH: process.env.CHROMIUM || '/usr/bin/chromium' }, stdio: 'inherit' });
  const { categories, audits } = JSON.parse(fs.readFileSync(report, 'utf8'));
  const score = (id) => Math.round(categories[id].score * 100);
  const wrong = [];
  for (const id of ['accessibility', 'best-practices', 'seo']) {
    if (score(id) !== 100) {
      const failing = Object.values(audits).filter((a) => a.score !== null && a.score < 1 && a.scoreDisplayMode === 'binary');
      wrong.push(`${id} ${score(id)} (${failing.map((a) => a.id).join(', ')})`);
    }
  }
  if (audits['cumulative-layout-shift'].numericValue !== 0) wrong.push(`layout shift ${audits['cumulative-layout-shift'].displayValue}`);
  for (const id of ['first-contentful-paint', 'largest-contentful-paint']) {
    if (audits[id].score < 0.9) wrong.push(`${id} ${audits[id].displayValue} (score ${audits[id].score})`);
  }
  if (form === 'phone' && strict > 0 && categories.performance.score < strict) wrong.push(`performance ${score('performance')}`);
  const line = `${form}: performance ${score('performance')} (total blocking time ${audits['total-blocking-time'].displayValue}), ` +
    `accessibility ${score('accessibility')}, best practices ${score('best-practices')}, SEO ${score('seo')}; ` +
    `${((Date.now() - started) / 1000).toFixed(0)} s`;
  if (wrong.length === 0) {
    console.log(`ok   the audit on a ${line}`);
  } else {
    ++failed;
    console.log(`FAIL the audit on a ${line}\n     ${wrong.join('; ')}\n     report: ${report}`);
  }
}
if (failed === 0) fs.rmSync(reports, { recursive: true, force: true });
process.exit(failed === 0 ? 0 : 1);
