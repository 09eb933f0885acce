// "score.scr" in the browser: its bytes in the page's storage, the tabs of
// the page taking turns through a Web Lock, and the file itself carried
// out (export) and in (import).

function Storage() {
  try {
    return window.localStorage;   // throws where the browser keeps nothing
  } catch {
    return null;
  }
}

export class TStore {
  // File: the catalogue's "scoreFile", its name and the size the loader
  // reads no further than (the eighth record; more is never kept).
  constructor({ name: Name, size: Size }) {
    this.Name = Name;
    this.Size = Size;
    this.Key = `mubra/${Name}`;
  }

  // The bytes as the storage holds them now; null when it holds none or
  // cannot be read.
  ReadBytes() {
    const Store = Storage();
    let Text = null;
    try {
      Text = Store ? Store.getItem(this.Key) : null;
    } catch {
      return null;
    }
    if (Text === null) return null;
    const Bytes = new Uint8Array(Text.length);
    for (let I = 0; I < Text.length; ++I) Bytes[I] = Text.charCodeAt(I) & 0xff;
    return Bytes;
  }

  // False when the storage is unavailable or full.
  WriteBytes(Bytes) {
    const Store = Storage();
    if (!Store) return false;
    try {
      Store.setItem(this.Key, String.fromCharCode(...Bytes));
      return Store.getItem(this.Key) !== null;
    } catch {
      return false;
    }
  }

  // Asks the browser to keep the table however long the player stays away
  // (Safari clears a site's storage after seven days without a visit), once
  // a table is stored; where it is kept already, or the API is missing,
  // nothing is asked.
  async AskToKeep() {
    const Manager = navigator.storage;
    if (!Manager || !Manager.persist || this.ReadBytes() === null) return;
    try {
      if (!(await Manager.persisted())) await Manager.persist();
    } catch {
      // Refused: the table is kept as long as the browser keeps it.
    }
  }

  // Runs Task (synchronous) while no other tab of the page reads or writes
  // the table; where the browser has no Web Locks it simply runs.
  WithLock(Task) {
    if (navigator.locks && navigator.locks.request)
      return navigator.locks.request(this.Key, () => Task());
    return Promise.resolve().then(Task);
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
