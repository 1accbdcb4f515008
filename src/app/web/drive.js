// The test build's driver bridge (--pre-js): the driver's command language from the page.
//   Module.kenoDrive('tap StartButton\ntext creditsCount')  the page's own game, answers back
//   Module.kenoDriveSession(script, seed)  a session of its own, as keno-drive --seed SEED runs it
// The game's singletons are the process's, as on the desktop: a session runs on a page opened
// with ?session, where the page's own game never starts (one session per page, as keno-drive
// runs one script per process).
if (new URLSearchParams(location.search).has('session')) Module.noInitialRun = true;
Module.postRun = [].concat(Module.postRun || [], () => { window.kenoRuntimeReady = true; });
Module.kenoDrive = lines => Module.ccall('keno_drive', 'string', ['string'], [lines]);
Module.kenoDriveSession = (script, seed) =>
  Module.ccall('keno_drive_session', 'string', ['string', 'number'], [script, seed === undefined ? 1 : seed]);
Module.kenoMemory = () => Module.ccall('keno_web_memory', 'string', [], []);
