// The page's tests in Debian's Chromium, headless, each browser with a
// fresh temporary profile (Playwright's own); no browser is downloaded.
import { defineConfig } from '@playwright/test';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const Root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');

export default defineConfig({
  testDir: '.',
  testMatch: '*.test.mjs',
  // Downloads and the traces of a failure, kept beside the native build.
  outputDir: process.env.MUBRA_WEB_RESULTS || `${Root}/build/web-test-results`,
  globalSetup: './setup.mjs',
  timeout: 150_000,
  expect: { timeout: 10_000 },
  workers: 2,
  retries: 0,
  reporter: [['list']],
  use: {
    browserName: 'chromium',
    headless: true,
    launchOptions: {
      executablePath: process.env.MUBRA_CHROMIUM || '/usr/bin/chromium',
      // As root the browser's sandbox cannot start.
      args: ['--no-sandbox', '--autoplay-policy=user-gesture-required'],
    },
    viewport: { width: 900, height: 700 },
    // A first visit follows the browser's languages: here one the game
    // lacks, so that the page speaks Slovak whatever the machine's is.
    locale: 'ja-JP',
    acceptDownloads: true,
  },
});
