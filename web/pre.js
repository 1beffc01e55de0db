// Runs before the game starts: the saved files, the arguments, the page's lifecycle and sound.
// The game's JSON events arrive on stdout; the page keeps them in Module.events for tests and tools.
// ?args=... adds flags, e.g. ?args=--dump-profile prints the saved profile as one JSON line.
Module['arguments'] = ['--events'].concat(
    (new URLSearchParams(location.search).get('args') || '').split(' ').filter(Boolean));
Module['events'] = [];
Module['print'] = function(line) {
  if (line.startsWith('{"event"')) {
    try {
      Module['events'].push(JSON.parse(line));
    } catch (e) {
    }
  }
  console.log(line);
};
// The game's log lines say their level ("[info] ...", "[warning] ...", "[error] ..."); the console keeps it.
Module['printErr'] = function(line) {
  if (line.startsWith('[info]')) {
    console.info(line);
  } else if (line.startsWith('[error]')) {
    console.error(line);
  } else {
    console.warn(line);
  }
};

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  // The profile and the leaderboard live under XDG_DATA_HOME, which is IndexedDB through IDBFS: read
  // back before the game starts, copied out after every checkpoint (engine/platform/persistent_files_web).
  FS.mkdir('/persist');
  FS.mount(IDBFS, {}, '/persist');
  ENV['XDG_DATA_HOME'] = '/persist';
  var query = new URLSearchParams(location.search);
  // ?renderer=opengles2 (WebGL) or ?renderer=software (the game's own rasteriser) overrides the choice.
  if (query.get('renderer')) {
    ENV['SDL_RENDER_DRIVER'] = query.get('renderer');
  }
  addRunDependency('persist');
  FS.syncfs(true, function(error) {
    if (error) {
      console.error('recoil-road: the saved files could not be read from IndexedDB: ' + error);
    }
    removeRunDependency('persist');
  });
  // A page served by the leaderboard server (scripts/server) plays on that server: its health call
  // answers. Any other host (scripts/web) has none, and the board stays in the browser.
  if (Module['arguments'].indexOf('--server') < 0 && typeof fetch === 'function') {
    addRunDependency('server');
    var abort = new AbortController();
    var timer = setTimeout(function() { abort.abort(); }, 2000);
    fetch('/v1/health', {signal: abort.signal})
        .then(function(answer) { return answer.ok ? answer.json() : null; })
        .then(function(health) {
          if (health && health.status === 'ok') {
            Module['arguments'].push('--server', location.origin);
          }
        })
        .catch(function() {})
        .finally(function() {
          clearTimeout(timer);
          removeRunDependency('server');
        });
  }
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().then(function(granted) {
      Module['storagePersisted'] = granted;
    });
  }
});

// Browsers start Web Audio suspended until the player touches the page; the first tap wakes it.
(function() {
  function wake() {
    var sdl = Module['SDL2'];
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') {
      sdl.audioContext.resume();
    }
  }
  ['pointerdown', 'touchend', 'keydown'].forEach(function(type) {
    window.addEventListener(type, wake, {capture: true, passive: true});
  });
})();

// One tab plays. The profile lives in this origin's IndexedDB, and two tabs would overwrite each other's
// saves: the first tab holds a Web Lock for as long as it is open; another tab says so and never starts the
// game, so it never writes.
Module['preRun'].push(function() {
  if (!navigator.locks) {
    return;
  }
  addRunDependency('one-tab');
  navigator.locks.request('recoil-road-profile', {ifAvailable: true}, function(lock) {
    if (!lock) {
      Module['anotherTabPlays'] = true;
      console.error('recoil-road: the game is already open in another tab of this browser; this tab does not start');
      Module['setStatus']('Recoil Road is already open in another tab. Close this one, or that one and reload.');
      Module['setStatus'] = function() {};  // the message stays
      return;
    }
    removeRunDependency('one-tab');
    return new Promise(function() {});  // held until the tab closes
  });
});
