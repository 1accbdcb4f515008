// Runs inside keno.js before the game starts (--pre-js). One page at a time has the game's
// data: a second tab or window is told the game is already open and never opens the store.
// And a hidden page, which gets no frames, keeps the timers of the reminders the game scheduled.
(() => {
  const lockName = 'keno-data';
  const alreadyOpen = 'The game is already open in another tab or window of this browser. ' +
                      'Close it there to play here.';

  function refuse() {
    window.kenoAlreadyOpen = true;
    console.warn('keno: ' + alreadyOpen);
    const loading = document.getElementById('loading');
    const status = document.getElementById('status');
    const bar = document.getElementById('bar');
    if (loading) { loading.classList.add('error'); loading.style.display = 'flex'; }
    if (status) status.textContent = alreadyOpen;
    if (bar) bar.style.display = 'none';
  }

  // Calls granted() once this page holds the data, or refused() when another page does.
  function takeData(granted, refused) {
    if (navigator.locks && navigator.locks.request) {
      // A reloaded page's old self lets go of the lock as it unloads: wait for it a moment.
      const stop = new AbortController();
      const timer = setTimeout(() => stop.abort(), 1500);
      navigator.locks.request(lockName, { signal: stop.signal }, () => {
        clearTimeout(timer);
        granted();
        return new Promise(() => {});  // held for as long as the page lives
      }).catch(e => {
        if (e && e.name === 'AbortError') return refused();
        console.warn('keno: the game\'s data cannot be locked (' + e + ')');
        granted();
      });
      return;
    }
    if (typeof BroadcastChannel !== 'function') return granted();
    // No locks: ask the other pages; the one that has the data answers.
    const channel = new BroadcastChannel(lockName);
    let holding = false, taken = false;
    channel.onmessage = e => {
      if (e.data === 'who' && holding) channel.postMessage('mine');
      if (e.data === 'mine' && !holding) taken = true;
    };
    channel.postMessage('who');
    setTimeout(() => {
      if (taken) { channel.close(); return refused(); }
      holding = true;
      granted();
    }, 300);
  }

  const pagePreRun = [].concat(Module.preRun || []);
  Module.preRun = [() => {
    addRunDependency('keno-data-lock');
    takeData(() => {
      // In the order the runtime would have run them.
      for (const f of pagePreRun.reverse()) f();
      removeRunDependency('keno-data-lock');
    }, refuse);
  }];

  // Reminders: lines "ID<tab>SECONDS<tab>TITLE<tab>TEXT". Scheduled ones replace the timers held
  // (the game paused); the others came due while the game ran and are shown now.
  const timers = [];
  const shown = [];
  function show(title, text) {
    if (typeof Notification === 'function' && Notification.permission === 'granted') {
      try {
        shown.push(new Notification(title, { body: text, tag: 'keno-' + title }));
        console.log('keno: reminder shown: ' + title + ': ' + text);
        return;
      } catch (e) {
        // Phones take notifications only through the service worker.
        if (navigator.serviceWorker) {
          navigator.serviceWorker.getRegistration().then(r => r && r.showNotification(title, { body: text }));
          console.log('keno: reminder shown: ' + title + ': ' + text);
          return;
        }
      }
    }
    console.log('keno: reminder (notifications not allowed): ' + title + ': ' + text);
  }
  function clearTimers() {
    while (timers.length) clearTimeout(timers.pop());
  }
  Module.kenoReminders = (lines, scheduled) => {
    if (scheduled) clearTimers();
    for (const line of lines.split('\n')) {
      if (!line) continue;
      const [, seconds, title, text] = line.split('\t');
      if (scheduled) timers.push(setTimeout(() => show(title, text), Number(seconds) * 1000));
      else show(title, text);
    }
    window.kenoRemindersHeld = timers.length;
  };
  // A damaged store was set aside: the player reads it on the page, not only in the console.
  Module.kenoNotice = text => {
    console.warn('keno: ' + text);
    const box = document.getElementById('notice');
    if (!box) return;
    box.textContent = text.charAt(0).toUpperCase() + text.slice(1) + '.';
    box.hidden = false;
    box.onclick = () => { box.hidden = true; };
  };
  // Back on screen the game runs again and cancels its reminders: so does the page.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState !== 'visible') return;
    clearTimers();
    window.kenoRemindersHeld = 0;
    while (shown.length) shown.pop().close();
  });
})();
