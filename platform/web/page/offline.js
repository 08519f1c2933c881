// The page installs its service worker, which keeps it for playing offline.
// A tab keeps the build it loaded: a new one that waits as the page loads is
// asked in, and comes in only if no other tab is open; the page then loads
// again under it, having lost nothing but the start of the title.
'use strict';

{
  // Only a secure context may register one; where storage is blocked (a
  // frame on another site, say) merely looking may throw.
  function serviceWorkers() {
    try {
      return window.isSecureContext && location.protocol !== 'file:' ? navigator.serviceWorker ?? null : null;
    } catch {
      return null;
    }
  }

  const workers = serviceWorkers();
  if (workers) {
    // A page's first worker takes it as it is; only a new build replaces one.
    const updated = workers.controller !== null;
    workers.addEventListener('controllerchange', () => {
      if (updated) location.reload();
    });
    window.addEventListener('load', () => workers.register('sw.js')
      .then(registration => registration.waiting?.postMessage('take over if alone'))
      .catch(() => {}));
  }
}
