// The three engines behind one small page interface, so that one test case
// runs in each: Chromium (puppeteer over the DevTools protocol), Firefox
// ESR (puppeteer over WebDriver BiDi) and WebKitGTK (selenium against
// WebKitWebDriver under Xvfb). A page offers evaluate (as Playwright's),
// Go, Reload, Key, Type, Click, MouseMove and Screenshot; a browser offers
// NewPage at a window size and device pixel ratio. Every profile is a
// fresh temporary folder.
import { execFileSync, spawn } from 'node:child_process';
import { once } from 'node:events';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { setTimeout as Sleep } from 'node:timers/promises';
import puppeteer from 'puppeteer-core';
import { Builder, By, Key as SeleniumKey } from 'selenium-webdriver';
import { ReadPng } from './png.mjs';

const Temporary = (Name) => mkdtempSync(join(tmpdir(), `mubra-${Name}-`));

// Waits until Check() is true, or says what was waited for.
export async function Until(Check, What, Timeout = 10_000) {
  const End = Date.now() + Timeout;
  for (;;) {
    if (await Check()) return;
    if (Date.now() > End) throw new Error(`waited ${Timeout} ms in vain for ${What}`);
    await Sleep(100);
  }
}

class TPuppeteerPage {
  constructor(Page) {
    this.Page = Page;
  }

  evaluate(Function, Argument) {
    return this.Page.evaluate(Function, Argument);
  }

  async Go(Url) {
    await this.Page.goto(Url);
  }

  async Reload() {
    await this.Page.reload();
  }

  Key(Name) {
    return this.Page.keyboard.press(Name);
  }

  Type(Text) {
    return this.Page.keyboard.type(Text);
  }

  Click(Selector) {
    return this.Page.click(Selector);
  }

  MouseMove(X, Y) {
    return this.Page.mouse.move(X, Y);
  }

  async Screenshot() {
    return ReadPng(Buffer.from(await this.Page.screenshot({ type: 'png' })));
  }

  Front() {
    return this.Page.bringToFront();
  }

  Close() {
    return this.Page.close();
  }
}

class TPuppeteerBrowser {
  // Options(Profile) are the launch's options for a profile folder.
  constructor(Name, Options) {
    this.Name = Name;
    this.Options = Options;
    this.Browser = null;
    this.Profile = Temporary(Name);
  }

  Supports() {
    return true;
  }

  async NewPage({ Width = 900, Height = 700, Ratio = 1 } = {}) {
    this.Browser ??= await puppeteer.launch({ ...this.Options(this.Profile), headless: true, userDataDir: this.Profile });
    // Firefox's first tab never has the focus; every page is a new tab.
    const Page = await this.Browser.newPage();
    await Page.setViewport({ width: Width, height: Height, deviceScaleFactor: Ratio });
    await Page.bringToFront();
    return new TPuppeteerPage(Page);
  }

  async Close() {
    if (this.Browser) await this.Browser.close();
    this.Browser = null;
    rmSync(this.Profile, { recursive: true, force: true });
  }
}

// The keys the tests press, as WebDriver names them.
const WebDriverKeys = { F1: SeleniumKey.F1, F2: SeleniumKey.F2, Enter: SeleniumKey.ENTER, Escape: SeleniumKey.ESCAPE };

class TSeleniumPage {
  constructor(Driver) {
    this.Driver = Driver;
  }

  evaluate(Function, Argument) {
    return this.Driver.executeScript(`return (${Function})(arguments[0]);`, Argument);
  }

  Go(Url) {
    return this.Driver.get(Url);
  }

  Reload() {
    return this.Driver.navigate().refresh();
  }

  Key(Name) {
    return this.Driver.actions().sendKeys(WebDriverKeys[Name] ?? Name).perform();
  }

  Type(Text) {
    return this.Driver.actions().sendKeys(Text).perform();
  }

  async Click(Selector) {
    await (await this.Driver.findElement(By.css(Selector))).click();
  }

  MouseMove(X, Y) {
    return this.Driver.actions().move({ x: Math.round(X), y: Math.round(Y), origin: 'viewport' }).perform();
  }

  async Screenshot() {
    return ReadPng(Buffer.from(await this.Driver.takeScreenshot(), 'base64'));
  }

  async Front() {}

  async Close() {}
}

// WebKitGTK under X has whole device pixel ratios only (GDK_SCALE), each
// in a browser of its own: a page at another ratio starts one anew.
class TWebKitBrowser {
  constructor() {
    this.Name = 'webkit';
    this.Display = null;
    this.Server = null;
    this.Driver = null;
    this.Ratio = 0;
    this.Home = Temporary('webkit');
  }

  Supports(Ratio) {
    return Number.isInteger(Ratio);
  }

  async StartDisplay() {
    this.Display = spawn('Xvfb', ['-displayfd', '1', '-screen', '0', '2800x2200x24', '-nolisten', 'tcp'],
      { stdio: ['ignore', 'pipe', 'ignore'] });
    const [Number] = await once(this.Display.stdout, 'data');
    this.DisplayName = `:${String(Number).trim()}`;
  }

  async Start(Ratio) {
    await this.Stop();
    if (!this.Display) await this.StartDisplay();
    const Port = 4444 + Math.floor(Math.random() * 1000);
    this.Server = spawn('WebKitWebDriver', [`--port=${Port}`], {
      stdio: 'ignore',
      env: { ...process.env, DISPLAY: this.DisplayName, GDK_SCALE: String(Ratio), GDK_BACKEND: 'x11',
        HOME: this.Home, XDG_CACHE_HOME: `${this.Home}/cache`, XDG_DATA_HOME: `${this.Home}/data`,
        // WebKitGTK's languages are the process's.
        LANGUAGE: 'ja', LANG: 'C.UTF-8', LC_ALL: '' },
    });
    const Browser = process.env.MUBRA_MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
    const Capabilities = {
      browserName: 'MiniBrowser',
      'webkitgtk:browserOptions': { binary: Browser, args: ['--automation', '--enable-webaudio=true'] },
    };
    await Until(async () => {
      try {
        this.Driver = await new Builder().usingServer(`http://127.0.0.1:${Port}`).withCapabilities(Capabilities).build();
        return true;
      } catch {
        return false;
      }
    }, 'WebKitWebDriver');
    this.Ratio = Ratio;
  }

  // The window grown until the page itself is Width × Height CSS pixels.
  async NewPage({ Width = 900, Height = 700, Ratio = 1 } = {}) {
    if (!this.Supports(Ratio)) throw new Error(`WebKitGTK under X has no device pixel ratio of ${Ratio}`);
    if (Ratio !== this.Ratio || !this.Driver) await this.Start(Ratio);
    const Window = this.Driver.manage().window();
    await Window.setRect({ width: Width, height: Height });
    const Page = new TSeleniumPage(this.Driver);
    const Inner = await Page.evaluate(() => [innerWidth, innerHeight]);
    await Window.setRect({ width: 2 * Width - Inner[0], height: 2 * Height - Inner[1] });
    this.Focus();
    return Page;
  }

  // With no window manager nothing gives the browser's window the keys,
  // and a page without the focus halts the game.
  Focus() {
    const Display = { ...process.env, DISPLAY: this.DisplayName };
    const Windows = execFileSync('xdotool', ['search', '--onlyvisible', '--class', 'MiniBrowser'], { env: Display, encoding: 'utf8' });
    for (const Window of Windows.split('\n').filter(Boolean)) execFileSync('xdotool', ['windowfocus', Window], { env: Display });
  }

  async Stop() {
    if (this.Driver) await this.Driver.quit().catch(() => {});
    this.Driver = null;
    if (this.Server) {
      this.Server.kill();
      await once(this.Server, 'exit');
    }
    this.Server = null;
  }

  async Close() {
    await this.Stop();
    if (this.Display) this.Display.kill();
    this.Display = null;
    rmSync(this.Home, { recursive: true, force: true });
  }
}

// Each engine by name; MUBRA_ENGINES picks some (all by default). A first
// visit follows the browser's languages: each speaks one the game lacks,
// so that the page speaks Slovak whatever the machine's language is.
const Makers = {
  chromium: () => new TPuppeteerBrowser('chromium', () => ({
    browser: 'chrome',
    executablePath: process.env.MUBRA_CHROMIUM || '/usr/bin/chromium',
    // As root the browser's sandbox cannot start.
    args: ['--no-sandbox', '--autoplay-policy=user-gesture-required', '--accept-lang=ja'],
  })),
  firefox: () => new TPuppeteerBrowser('firefox', (Profile) => ({
    browser: 'firefox',
    executablePath: process.env.MUBRA_FIREFOX || '/usr/bin/firefox-esr',
    // Downloads kept in the profile. The downloads panel would take the
    // focus as it takes a player's, and headless nothing gives it back.
    extraPrefsFirefox: {
      'browser.download.folderList': 2, 'browser.download.dir': `${Profile}/downloads`,
      'browser.download.alwaysOpenPanel': false,
      'intl.accept_languages': 'ja',
    },
  })),
  webkit: () => new TWebKitBrowser(),
};

export const EngineNames = (process.env.MUBRA_ENGINES || 'chromium,firefox,webkit').split(',').filter(Boolean);

export function OpenEngine(Name) {
  if (!Makers[Name]) throw new Error(`no engine called ${Name}`);
  return Makers[Name]();
}
