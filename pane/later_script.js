// Work the pane's scripts put off, on every page. A page whose own scripts
// are off fires no timers, those of this world neither (setTimeout's
// callbacks wait on the page's right to run scripts); a message posted to
// itself and an animation frame still come, whatever the page may run.
'use strict';

// `callback` once the running task and, with `ms`, at least that many
// milliseconds have passed; the delay is counted in frames, so a hidden
// page keeps it until it shows again.
self.searchBoxLater = self.searchBoxLater || function (callback, ms) {
  var until = performance.now() + (ms || 0);
  function when() {
    if (performance.now() >= until) {
      callback();
    } else {
      requestAnimationFrame(when);
    }
  }
  var channel = new MessageChannel();
  channel.port1.onmessage = function () {
    channel.port1.close();
    when();
  };
  channel.port2.postMessage(null);
};
