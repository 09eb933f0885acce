// "score.scr" in the browser: its bytes in the page's IndexedDB, the tabs of
// the page taking turns through a Web Lock, and the file itself carried
// out (export) and in (import). The game reads and writes without
// waiting: in a tab's turn it is handed the table as stored at that
// moment, and what it writes is stored before the turn passes on. (Local
// storage, where earlier releases kept the table, carries a write to the
// other tabs a moment later and apart from the lock: a tab taking its turn
// straight after another could read the table without the other's name.)

const Database = 'mubra';
const Files = 'files';

// The request's result, or its error thrown.
const Result = (Request) => new Promise((Done, Failed) => {
  Request.onsuccess = () => Done(Request.result);
  Request.onerror = () => Failed(Request.error);
});

// The page's database, or null where the browser keeps nothing.
function Open() {
  try {
    const Request = indexedDB.open(Database, 1);
    Request.onupgradeneeded = () => Request.result.createObjectStore(Files);
    return Result(Request).catch(() => null);
  } catch {
    return Promise.resolve(null);
  }
}

// What an earlier release of the page kept in local storage under Key, a
// character for each byte; null where it kept nothing.
function Kept(Key) {
  try {
    const Text = localStorage.getItem(Key);
    return Text === null ? null : Uint8Array.from(Text, (Character) => Character.charCodeAt(0) & 0xff);
  } catch {
    return null;
  }
}

function Forget(Key) {
  try {
    localStorage.removeItem(Key);
  } catch {
    // Nothing kept there either.
  }
}

export class TStore {
  // File: the catalogue's "scoreFile", its name and the size the loader
  // reads no further than (the eighth record; more is never kept).
  constructor({ name: Name, size: Size }) {
    this.Name = Name;
    this.Size = Size;
    // The lock's name, and where the earlier releases kept the table.
    this.Key = `mubra/${Name}`;
    this.Opened = Open();
    this.Db = null;
    this.Held = null;        // the table as last read or written; null: none
    this.Unstored = false;   // Held written by the game, not stored yet
  }

  // Reads the table as stored now, for the game's next read; where nothing
  // is stored yet, what the earlier release kept. A table the database
  // refused stays the one held, to be stored in the next turn.
  async Load() {
    this.Db = await this.Opened;
    if (this.Unstored) return;
    let Stored;
    try {
      Stored = this.Db ? await Result(this.Db.transaction(Files).objectStore(Files).get(this.Name)) : undefined;
    } catch {
      return;
    }
    this.Held = Stored ?? Kept(this.Key);
  }

  // The game's read: the bytes as last loaded; null when there are none.
  ReadBytes() {
    return this.Held;
  }

  // The game's write, stored at the end of its turn; false where the
  // browser keeps nothing.
  WriteBytes(Bytes) {
    if (!this.Db) return false;
    this.Held = Bytes;
    this.Unstored = true;
    return true;
  }

  // False when the database refused the table written.
  async Store() {
    if (!this.Unstored) return true;
    try {
      const Writing = this.Db.transaction(Files, 'readwrite');
      Writing.objectStore(Files).put(this.Held, this.Name);
      await new Promise((Done, Failed) => {
        Writing.oncomplete = Done;
        Writing.onerror = Writing.onabort = () => Failed(Writing.error);
      });
    } catch {
      return false;
    }
    this.Unstored = false;
    Forget(this.Key);
    return true;
  }

  // Runs Task, the game's own read and write, while no other tab of the
  // page reads or writes the table; false when its table was not stored.
  // Where the browser has no Web Locks it simply runs.
  Turn(Task) {
    const Run = async () => {
      await this.Load();
      Task();
      return this.Store();
    };
    if (navigator.locks && navigator.locks.request)
      return navigator.locks.request(this.Key, Run);
    return Run();
  }

  // Asks the browser to keep the table however long the player stays away
  // (Safari clears a site's storage after seven days without a visit), once
  // a table is stored; where it is kept already, or the API is missing,
  // nothing is asked.
  async AskToKeep() {
    const Manager = navigator.storage;
    if (!Manager || !Manager.persist || this.Held === null) return;
    try {
      if (!(await Manager.persisted())) await Manager.persist();
    } catch {
      // Refused: the table is kept as long as the browser keeps it.
    }
  }

  // Downloads Bytes as the file.
  Export(Bytes) {
    const Url = URL.createObjectURL(new Blob([Bytes], { type: 'application/octet-stream' }));
    const Link = document.createElement('a');
    Link.href = Url;
    Link.download = this.Name;
    document.body.append(Link);
    Link.click();
    Link.remove();
    setTimeout(() => URL.revokeObjectURL(Url), 10000);
  }

  // The first bytes of a chosen file, as far as the loader reads: a file of
  // any size is read only that far.
  async ImportBytes(File) {
    return new Uint8Array(await File.slice(0, this.Size + 1).arrayBuffer());
  }
}
