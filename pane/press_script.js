// Press, drag and release on the preview page, once for the page world's
// editors (box_script.js, zone_script.js): the drag threshold, the pointer
// captured during a drag, the click that follows a press swallowed, the
// arrow keys, Delete and Escape for what is selected, one rule for "the
// seller is typing", which one thing is selected (the box or a zone), and
// the web channel's set-up. Only events the user made (isTrusted) count.
// An editor knows its own look, handles and model and nothing of another.
//
// An editor is added with searchBoxPress.add(editor), and asked in the
// order added; it has:
//   connected(objects)  the channel's objects, once it is set up
//   hover(event)        the pointer moved with no press under way
//   press(event)        a press: its own object for it, or null when the
//                       press is not on anything of its own
//   start(p, event)     the press moved past the threshold: true for a drag,
//                       false to stay a click, null to drop the press
//   follow(p, event)    the drag moved: p.deviceX and p.deviceY hold the
//                       movement in device pixels, p.snap whether to snap
//   release(p, event)   the drag ended with the button up
//   cancel(p)           the drag was cancelled
//   click(p, event)     the button went up without a drag: true when the
//                       page is not to have the click
//   deselect()          its selection ends
//   nudge(dx, dy)       an arrow key's step for what it has selected: true
//                       when taken
//   remove()            Delete for what it has selected: true when taken
// p.capture, set by start(), is the element that captures the pointer
// (the document's by default). The pane appends the preview page's
// address and the window's constants as the arguments.
(function (previewAddress) {
  'use strict';
  if (location.href !== previewAddress || self.searchBoxPress || !self.searchBoxGeometry) {
    return;
  }
  var kThreshold = 4;  // CSS pixels before a press becomes a drag
  var kArrows = {ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1]};
  var geometry = self.searchBoxGeometry;
  var editors = [];
  var objects = null;    // the channel's objects, once it is set up
  var press = null;      // the press under way, a drag once it has moved
  var selected = null;   // the editor whose box or zone is selected
  var swallowClick = false;

  // The caret is in a field of the page that takes text.
  function typing() {
    var focused = document.activeElement;
    if (!focused) {
      return false;
    }
    if (focused.isContentEditable || focused.nodeName === 'TEXTAREA' || focused.nodeName === 'SELECT') {
      return true;
    }
    return focused.nodeName === 'INPUT' &&
           !/^(button|submit|reset|checkbox|radio|image|file|range|color)$/i.test(focused.type);
  }

  function deselect() {
    var was = selected;
    selected = null;
    if (was) {
      was.deselect();
    }
  }

  self.searchBoxPress = Object.freeze({
    add: function (editor) {
      editors.push(editor);
      if (objects) {
        editor.connected(objects);
      }
    },
    // `editor` has the one thing selected now: whatever another had is not.
    select: function (editor) {
      if (selected !== editor) {
        deselect();
        selected = editor;
      }
    },
    // `editor` has nothing selected any longer.
    unselect: function (editor) {
      if (selected === editor) {
        selected = null;
      }
    },
    // The press under way, or null.
    current: function () { return press; },
    typing: typing
  });

  // The click that follows a press on the box or a zone is not the page's.
  function swallowNextClick() {
    swallowClick = true;
    searchBoxLater(function () { swallowClick = false; });
  }

  // With Ctrl held, the page has the press: its search, links and input.
  document.addEventListener('pointerdown', function (event) {
    if (!event.isTrusted || !objects || event.button !== 0 || press) {
      return;
    }
    if (event.ctrlKey) {
      deselect();
      return;
    }
    var own = null;
    for (var i = 0; i < editors.length && !own; ++i) {
      own = editors[i].press(event);
      if (own) {
        own.editor = editors[i];
      }
    }
    if (!own || own.editor !== selected) {
      deselect();
    }
    if (own) {
      press = Object.assign(own, {pointerId: event.pointerId, clientX: event.clientX, clientY: event.clientY,
                                  moved: false, still: false, deviceX: 0, deviceY: 0, snap: !event.altKey});
    }
  }, true);

  // Neither focus, the caret, a selection nor the engine's own drag of an
  // image starts where the box or a zone is pressed.
  document.addEventListener('mousedown', function (event) {
    if (event.isTrusted && press) {
      event.preventDefault();
    }
  }, true);

  document.addEventListener('dragstart', function (event) {
    if (press) {
      event.preventDefault();
    }
  }, true);

  document.addEventListener('selectstart', function (event) {
    if (press && press.moved) {
      event.preventDefault();
    }
  }, true);

  document.addEventListener('pointermove', function (event) {
    if (!event.isTrusted || !objects) {
      return;
    }
    if (!press) {
      editors.forEach(function (editor) { editor.hover(event); });
      return;
    }
    if (event.pointerId !== press.pointerId) {
      return;
    }
    if (!press.moved) {
      if (press.still || Math.hypot(event.clientX - press.clientX, event.clientY - press.clientY) <= kThreshold) {
        return;
      }
      var begun = press.editor.start(press, event);
      if (begun === null) {
        press = null;
        return;
      }
      if (!begun) {
        press.still = true;
        return;
      }
      press.moved = true;
      getSelection().removeAllRanges();
      (press.capture || document.documentElement).setPointerCapture(event.pointerId);
    }
    event.preventDefault();
    press.snap = !event.altKey;
    press.deviceX = geometry.whole((event.clientX - press.clientX) * devicePixelRatio);
    press.deviceY = geometry.whole((event.clientY - press.clientY) * devicePixelRatio);
    press.editor.follow(press, event);
  }, true);

  function end(event) {
    if (!event.isTrusted || !press || event.pointerId !== press.pointerId) {
      return;
    }
    var last = press;
    press = null;
    if (!last.moved) {
      if (event.type === 'pointerup' && last.editor.click(last, event)) {
        swallowNextClick();
      }
      return;
    }
    if (event.type !== 'pointerup') {
      last.editor.cancel(last);
      return;
    }
    swallowNextClick();
    event.preventDefault();
    last.editor.release(last, event);
  }
  document.addEventListener('pointerup', end, true);
  document.addEventListener('pointercancel', end, true);

  document.addEventListener('click', function (event) {
    if (event.isTrusted && swallowClick) {
      swallowClick = false;
      event.preventDefault();
      event.stopImmediatePropagation();
    }
  }, true);

  window.addEventListener('keydown', function (event) {
    if (!event.isTrusted || !objects || !selected || press || typing()) {
      return;
    }
    if (event.key === 'Escape') {
      deselect();
      return;
    }
    if (event.ctrlKey || event.altKey || event.metaKey) {
      return;
    }
    var arrow = kArrows[event.key];
    var step = geometry.nudgeStep(event.shiftKey);
    if (arrow ? selected.nudge(arrow[0] * step, arrow[1] * step) : event.key === 'Delete' && selected.remove()) {
      event.preventDefault();
    }
  }, true);

  function connect() {
    if (typeof qt !== 'object' || !qt.webChannelTransport || typeof QWebChannel !== 'function') {
      return;
    }
    new QWebChannel(qt.webChannelTransport, function (channel) {
      objects = channel.objects;
      editors.forEach(function (editor) { editor.connected(objects); });
    });
  }
  if (document.readyState === 'loading') {
    document.addEventListener('DOMContentLoaded', connect);
  } else {
    connect();
  }
})
