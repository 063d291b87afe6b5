// The browser driver, playwright-core, which scripts/web-test.sh installs beside the web build
// (build-web/npm) from tests/web/package.json and its lock. Shared by the journeys and
// bench/web_measure.mjs.
import { createRequire } from 'node:module';

let driver;
try {
  driver = createRequire(new URL('../../build-web/npm/package.json', import.meta.url))('playwright-core');
} catch {
  console.error('playwright-core is not in build-web/npm: run scripts/web-test.sh once first');
  process.exit(2);
}
export const { chromium } = driver;
