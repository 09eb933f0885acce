// Serves the built page (build-web/) on a free port of 127.0.0.1 for the
// tests, and stops it after them.
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { createInterface } from 'node:readline';
import { Root, PageFolder } from './kit.mjs';

export default async function Setup() {
  const Server = spawn('python3', [`${Root}/web/serve.py`, PageFolder, '8600'], { stdio: ['ignore', 'pipe', 'inherit'] });
  const Lines = createInterface({ input: Server.stdout });
  const [Address] = await Promise.race([
    once(Lines, 'line'),
    once(Server, 'exit').then(() => { throw new Error('The page server did not start.'); }),
  ]);
  process.env.MUBRA_WEB_URL = Address.trim();
  return async () => {
    Server.kill('SIGINT');
    await once(Server, 'exit');
  };
}
