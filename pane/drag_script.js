// The search box moved by hand on the preview page. It runs in the pane's
// own script world, with the web channel's script: the page's scripts see
// neither, and only events the user made (isTrusted) count. The box follows
// the pointer by a transform the engine animates, which leaves the box's
// style attribute, and so the document, as the window's page has it; the
// window places the box for good at the release. The pane appends the
// preview page's address and the snapping distance as the arguments: other
// pages get no bridge.
(function (previewAddress, kSnap) {
  'use strict';
  if (location.href !== previewAddress || self.searchBoxDrag) {
    return;
  }
  var kThreshold = 4;  // CSS pixels before a press becomes a drag
  var kRim = 3;        // CSS pixels around the box where its outline is grabbed
  var kBoxStyle = /^width:-?\d+px; height:-?\d+px;position:relative;top:-(-?\d+)px;right:(-?\d+)px;float:right$/;
  var kAccent = '#1677ff';

  var bridge = null;
  var box = null;
  var look = null;       // the box's animation: its offset, outline and cursor
  var target = null;     // {up, right}: where the window placed the box, until its style says so
  var selected = false;
  var hovered = false;
  var press = null;      // a press on the box, a drag once it has moved
  var swallowClick = false;
  var overlay = null;    // the label and the guides, in a closed shadow root
  // In this world only: whether the bridge is there, the label last shown,
  // whether the window lets the box move.
  var state = self.searchBoxDrag = {ready: false, label: ''};
  state.movable = function () { return !!(bridge && bridge.movable); };

  function styleSpot(element) {
    var m = kBoxStyle.exec(element.getAttribute('style') || '');
    return m ? {up: Number(m[1]), right: Number(m[2])} : null;
  }

  function findBox() {
    if (box && box.isConnected) {
      return box;
    }
    box = null;
    look = null;
    var divs = document.querySelectorAll('div[style]');
    for (var i = divs.length - 1; i >= 0; --i) {
      if (styleSpot(divs[i])) {
        box = divs[i];
        new MutationObserver(function () { show(); }).observe(box, {attributes: true, attributeFilter: ['style']});
        show();
        return box;
      }
    }
    return null;
  }

  // How far the box is drawn from where its style puts it: to the window's
  // placement while the style has not caught up, plus the drag under way.
  function offset() {
    var x = 0;
    var y = 0;
    var spot = styleSpot(box);
    if (target && spot) {
      x = spot.right - target.right;
      y = spot.up - target.up;
      if (x === 0 && y === 0) {
        target = null;
      }
    }
    if (press && press.moved) {
      x += press.x;
      y += press.y;
    }
    return {x: x, y: y};
  }

  function show() {
    if (!box) {
      return;
    }
    var at = offset();
    var frame = {transform: 'translate(' + at.x + 'px, ' + at.y + 'px)', cursor: 'move'};
    if (selected || hovered || (press && press.moved)) {
      frame.outline = '1px solid ' + kAccent;
      frame.outlineOffset = '1px';
    }
    if (look && look.effect && look.effect.target === box) {
      look.effect.setKeyframes([frame]);
    } else {
      look = box.animate([frame], {duration: 0, fill: 'forwards'});
    }
    showOverlay();
  }

  function showOverlay() {
    var dragging = press && press.moved;
    if (!overlay) {
      if (!dragging) {
        return;
      }
      var host = document.createElement('div');
      var root = host.attachShadow({mode: 'closed'});
      root.innerHTML =
          '<style>div{position:absolute;pointer-events:none;z-index:2147483647}' +
          '.label{font:12px sans-serif;background:' + kAccent + ';color:#fff;padding:1px 4px;white-space:nowrap}' +
          '.x{width:0;border-left:1px dashed #f0a}.y{height:0;border-top:1px dashed #f0a}</style>' +
          '<div class="label"></div><div class="x"></div><div class="y"></div>';
      overlay = {host: host, label: root.querySelector('.label'), x: root.querySelector('.x'),
                 y: root.querySelector('.y')};
    }
    if (!dragging) {
      overlay.host.remove();
      return;
    }
    if (!overlay.host.isConnected) {
      document.documentElement.appendChild(overlay.host);
    }
    var rect = box.getBoundingClientRect();
    var sx = scrollX;
    var sy = scrollY;
    overlay.label.textContent = state.label = '右 ' + press.right + ' px · 上 ' + press.top + ' px';
    overlay.label.style.left = (rect.left + sx) + 'px';
    overlay.label.style.top = (rect.bottom + sy + 4) + 'px';
    var block = press.block;
    overlay.x.style.display = press.guideX === null ? 'none' : '';
    overlay.y.style.display = press.guideY === null ? 'none' : '';
    if (press.guideX !== null) {
      overlay.x.style.left = (press.blockLeft + press.guideX + sx) + 'px';
      overlay.x.style.top = (press.blockTop + sy) + 'px';
      overlay.x.style.height = block.height + 'px';
    }
    if (press.guideY !== null) {
      overlay.y.style.left = (press.blockLeft + sx) + 'px';
      overlay.y.style.top = (press.blockTop + press.guideY + sy) + 'px';
      overlay.y.style.width = block.width + 'px';
    }
  }

  // The shift of the box's nearest edge onto the block's edges, or of its
  // centre onto the block's centre line, within kSnap, as the window places
  // the box at the release.
  function snapShift(start, size, extent) {
    var pairs = [[0, start], [0, start + size], [extent, start], [extent, start + size],
                 [extent / 2, start + size / 2]];
    var best = kSnap + 1;
    var shift = {by: 0, line: null};
    pairs.forEach(function (pair) {
      var distance = Math.abs(pair[0] - pair[1]);
      if (distance <= kSnap && distance < best) {
        best = distance;
        shift = {by: pair[0] - pair[1], line: pair[0]};
      }
    });
    return shift;
  }

  function follow(event) {
    var dx = Math.round(event.clientX - press.clientX);
    var dy = Math.round(event.clientY - press.clientY);
    press.snap = !event.altKey;
    press.deviceX = Math.round((event.clientX - press.clientX) * devicePixelRatio);
    press.deviceY = Math.round((event.clientY - press.clientY) * devicePixelRatio);
    press.guideX = null;
    press.guideY = null;
    if (press.snap) {
      var sx = snapShift(press.box.left + dx, press.box.width, press.block.width);
      var sy = snapShift(press.box.top + dy, press.box.height, press.block.height);
      dx += Math.round(sx.by);
      dy += Math.round(sy.by);
      press.guideX = sx.line;
      press.guideY = sy.line;
    }
    press.x = dx;
    press.y = dy;
    press.right = bridge.right - dx;
    press.top = bridge.top + dy;
    show();
  }

  function startDrag(event) {
    var block = box.parentElement.getBoundingClientRect();
    var rect = box.getBoundingClientRect();
    press.moved = true;
    press.block = {width: block.width, height: block.height};
    press.blockLeft = block.left;
    press.blockTop = block.top;
    press.box = {left: rect.left - block.left, top: rect.top - block.top, width: rect.width, height: rect.height};
    if (document.activeElement && box.contains(document.activeElement)) {
      document.activeElement.blur();
    }
    getSelection().removeAllRanges();
    box.setPointerCapture(event.pointerId);
  }

  // A control or link of the box, which a click leaves to the page.
  function interactive(element) {
    return element !== box && box.contains(element) &&
           element.closest('input, button, a, select, textarea, label') !== null;
  }

  // The click that follows a drag, or a press on the outline over what is
  // around the box (a link of the banner), is not the page's.
  function swallowNextClick() {
    swallowClick = true;
    setTimeout(function () { swallowClick = false; });
  }

  function editing() {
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

  function select(on) {
    selected = on;
    show();
  }

  // The window's answer: where the box stands now, or null when it refused
  // and the box goes back.
  function placed(answer) {
    if (Array.isArray(answer) && answer.length === 2) {
      target = {up: answer[0], right: answer[1]};
    }
    show();
  }

  function release(event) {
    var last = press;
    press = null;
    if (!last.moved) {
      if (event.type === 'pointerup' && !interactive(last.target)) {
        if (!box.contains(last.target)) {
          swallowNextClick();
        }
        select(true);
      }
      return;
    }
    if (event.type !== 'pointerup') {
      show();
      return;
    }
    swallowNextClick();
    event.preventDefault();
    selected = true;
    // Drawn where it was dropped until the window's answer.
    var spot = target || styleSpot(box);
    target = {up: spot.up - last.y, right: spot.right - last.x};
    show();
    bridge.drop({dx: last.deviceX, dy: last.deviceY, snap: last.snap, left: Math.round(last.box.left),
                 top: Math.round(last.box.top), width: Math.round(last.box.width),
                 height: Math.round(last.box.height), blockWidth: Math.round(last.block.width),
                 blockHeight: Math.round(last.block.height)},
                function (answer) {
                  if (!Array.isArray(answer)) {
                    target = last.target0;
                  }
                  placed(answer);
                });
  }

  // On the box or on its outline, just around it.
  function onBox(event) {
    if (box.contains(event.target)) {
      return true;
    }
    var r = box.getBoundingClientRect();
    return event.clientX >= r.left - kRim && event.clientX <= r.right + kRim && event.clientY >= r.top - kRim &&
           event.clientY <= r.bottom + kRim;
  }

  document.addEventListener('pointerdown', function (event) {
    if (!event.isTrusted || !bridge || event.button !== 0 || !findBox()) {
      return;
    }
    if (!onBox(event)) {
      if (selected) {
        select(false);
      }
      return;
    }
    press = {pointerId: event.pointerId, clientX: event.clientX, clientY: event.clientY, target: event.target,
             target0: target, moved: false, x: 0, y: 0};
  }, true);

  document.addEventListener('pointermove', function (event) {
    if (event.isTrusted && !press && bridge && findBox() && onBox(event) !== hovered) {
      hovered = !hovered;
      show();
    }
    if (!event.isTrusted || !press || event.pointerId !== press.pointerId) {
      return;
    }
    if (!press.moved) {
      if (Math.hypot(event.clientX - press.clientX, event.clientY - press.clientY) <= kThreshold) {
        return;
      }
      if (!bridge.movable) {
        press = null;
        bridge.blocked();
        return;
      }
      startDrag(event);
    }
    event.preventDefault();
    follow(event);
  }, true);

  document.addEventListener('pointerup', function (event) {
    if (event.isTrusted && press && event.pointerId === press.pointerId) {
      release(event);
    }
  }, true);

  document.addEventListener('pointercancel', function (event) {
    if (event.isTrusted && press && event.pointerId === press.pointerId) {
      release(event);
    }
  }, true);

  document.addEventListener('click', function (event) {
    if (event.isTrusted && swallowClick) {
      swallowClick = false;
      event.preventDefault();
      event.stopImmediatePropagation();
    }
  }, true);

  document.addEventListener('selectstart', function (event) {
    if (press && press.moved) {
      event.preventDefault();
    }
  }, true);

  var kArrows = {ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1]};
  window.addEventListener('keydown', function (event) {
    if (!event.isTrusted || !bridge || !selected || !box || press) {
      return;
    }
    if (event.key === 'Escape') {
      select(false);
      return;
    }
    var arrow = kArrows[event.key];
    if (!arrow || editing() || event.ctrlKey || event.altKey || event.metaKey) {
      return;
    }
    event.preventDefault();
    var step = event.shiftKey ? 10 : 1;
    bridge.nudge([arrow[0] * step, arrow[1] * step], placed);
  }, true);

  function connect() {
    if (typeof qt !== 'object' || !qt.webChannelTransport || typeof QWebChannel !== 'function') {
      return;
    }
    new QWebChannel(qt.webChannelTransport, function (channel) {
      bridge = channel.objects.box;
      findBox();
      state.ready = true;
    });
  }
  if (document.readyState === 'loading') {
    document.addEventListener('DOMContentLoaded', connect);
  } else {
    connect();
  }
})
