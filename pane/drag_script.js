// The search box moved and sized by hand on the preview page. It runs in
// the pane's own script world, with the web channel's script: the page's
// scripts see neither, and only events the user made (isTrusted) count. The
// box follows the pointer, and grows with a handle, by animations the engine
// runs, which leave the box's style attributes, and so the document, as the
// window's page has them; the window places and sizes the box for good at
// the release. A click on the box selects it and does nothing else: the
// box's search, links and input act on Ctrl+click, as on the shop's page.
// The pane appends the preview page's address and the snapping distance as
// the arguments: other pages get no bridge.
(function (previewAddress, kSnap) {
  'use strict';
  if (location.href !== previewAddress || self.searchBoxDrag) {
    return;
  }
  var kThreshold = 4;  // CSS pixels before a press becomes a drag
  var kRim = 3;        // CSS pixels around the box where its outline is grabbed
  var kGrip = 3;       // CSS pixels either side of an edge where its handle is grabbed
  var kBoxStyle = /^width:-?\d+px; height:-?\d+px;position:relative;top:-(-?\d+)px;right:(-?\d+)px;float:right$/;
  var kAccent = '#1677ff';
  // The box's handles: the keyword input's right edge, the button's right
  // edge, the box's bottom edge, with the fields they set.
  var kSizeFields = ['文本框宽度', '按钮宽度', '搜索框高度'];
  var kGripCursors = ['ew-resize', 'ew-resize', 'ns-resize'];

  var bridge = null;
  var box = null;
  var looks = new Map(); // each animated element's animation: offset, size, outline, cursor
  var target = null;     // {up, right}: where the window placed the box, until its style says so
  var sizing = null;     // the box drawn at a size the window has not shown yet, or being dragged to
  var selected = false;
  var hovered = false;
  var hoverGrip = -1;    // the handle under the pointer
  var press = null;      // a press on the box, a drag once it has moved
  var swallowClick = false;
  var overlay = null;    // the label, the guides and the handles, in a closed shadow root
  // In this world only: whether the bridge is there, the label last shown,
  // whether the window lets the box move; what the hot zones' script asks.
  var state = self.searchBoxDrag = {ready: false, label: ''};
  state.movable = function () { return !!(bridge && bridge.movable); };
  state.onBox = function (event) { return !!(bridge && findBox() && onBox(event)); };
  state.deselect = function () {
    if (selected) {
      select(false);
    }
  };

  function styleSpot(element) {
    var m = kBoxStyle.exec(element.getAttribute('style') || '');
    return m ? {up: Number(m[1]), right: Number(m[2])} : null;
  }

  function findBox() {
    if (box && box.isConnected) {
      return box;
    }
    box = null;
    looks = new Map();
    var divs = document.querySelectorAll('div[style]');
    for (var i = divs.length - 1; i >= 0; --i) {
      if (styleSpot(divs[i])) {
        box = divs[i];
        new MutationObserver(styleChanged).observe(box, {attributes: true, attributeFilter: ['style']});
        show();
        return box;
      }
    }
    return null;
  }

  // The window's change has reached the page: a size drawn ahead of it is
  // now the box's own.
  function styleChanged() {
    if (sizing && !(press && press.moved)) {
      sizing = null;
    }
    show();
  }

  function part(name) {
    return box.querySelector(name === 'input' ? 'input.keyword' : 'input.submit');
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
    if (press && press.moved && press.grip < 0) {
      x += press.x;
      y += press.y;
    }
    return {x: x, y: y};
  }

  function animate(element, frame) {
    var look = looks.get(element);
    if (look && look.effect && look.effect.target === element) {
      look.effect.setKeyframes([frame]);
    } else {
      looks.set(element, element.animate([frame], {duration: 0, fill: 'forwards'}));
    }
  }

  // The box, its input and its button as they are drawn: moved, grown by
  // a handle (the box floats right: a wider box grows to the left), with
  // the cursor that tells what a press there does.
  function show() {
    if (!box) {
      return;
    }
    var at = offset();
    var cursor = hoverGrip >= 0 ? kGripCursors[hoverGrip] : 'move';
    if (press && press.moved) {
      cursor = press.grip >= 0 ? kGripCursors[press.grip] : 'move';
    }
    var frame = {transform: 'translate(' + at.x + 'px, ' + at.y + 'px)', cursor: cursor};
    if (selected || hovered || (press && press.moved)) {
      frame.outline = '1px solid ' + kAccent;
      frame.outlineOffset = '1px';
    }
    var input = part('input');
    var button = part('button');
    var inputFrame = {cursor: cursor};
    var buttonFrame = {cursor: cursor};
    if (sizing) {
      var grow = sizing.size - sizing.start;
      if (sizing.grip === 2) {
        frame.height = (sizing.box.height + grow) + 'px';
        inputFrame.height = (sizing.input.height + grow) + 'px';
        buttonFrame.height = (sizing.button.height + grow) + 'px';
      } else {
        frame.width = (sizing.box.width + grow) + 'px';
        var grown = sizing.grip === 0 ? inputFrame : buttonFrame;
        var was = sizing.grip === 0 ? sizing.input : sizing.button;
        grown.width = (was.width + grow) + 'px';
      }
    }
    animate(box, frame);
    if (input) {
      animate(input, inputFrame);
    }
    if (button) {
      animate(button, buttonFrame);
    }
    showOverlay();
  }

  function contentSize(element) {
    var style = element ? getComputedStyle(element) : null;
    return style ? {width: parseFloat(style.width), height: parseFloat(style.height)} : {width: 0, height: 0};
  }

  function showOverlay() {
    var dragging = press && press.moved;
    var handles = selected || hovered || dragging;
    if (!overlay) {
      if (!handles) {
        return;
      }
      var host = document.createElement('div');
      var root = host.attachShadow({mode: 'closed'});
      root.innerHTML =
          '<style>div{position:absolute;pointer-events:none;z-index:2147483647}' +
          '.label{font:12px sans-serif;background:' + kAccent + ';color:#fff;padding:1px 4px;white-space:nowrap}' +
          '.x{width:0;border-left:1px dashed #f0a}.y{height:0;border-top:1px dashed #f0a}' +
          '.grip{background:#fff;border:1px solid ' + kAccent + ';box-sizing:border-box}</style>' +
          '<div class="label"></div><div class="x"></div><div class="y"></div>' +
          '<div class="grip"></div><div class="grip"></div><div class="grip"></div>';
      overlay = {host: host, label: root.querySelector('.label'), x: root.querySelector('.x'),
                 y: root.querySelector('.y'), grips: root.querySelectorAll('.grip')};
    }
    if (!handles) {
      overlay.host.remove();
      return;
    }
    if (!overlay.host.isConnected) {
      document.documentElement.appendChild(overlay.host);
    }
    var rect = box.getBoundingClientRect();
    var sx = scrollX;
    var sy = scrollY;
    showGrips(rect, sx, sy);
    overlay.label.style.display = dragging ? '' : 'none';
    overlay.x.style.display = dragging && press.guideX !== null ? '' : 'none';
    overlay.y.style.display = dragging && press.guideY !== null ? '' : 'none';
    if (!dragging) {
      return;
    }
    overlay.label.textContent = state.label = press.grip >= 0
        ? kSizeFields[press.grip] + ' ' + sizing.size + ' px'
        : '右 ' + press.right + ' px · 上 ' + press.top + ' px';
    overlay.label.style.left = (rect.left + sx) + 'px';
    overlay.label.style.top = (rect.bottom + sy + 4) + 'px';
    var block = press.block;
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

  // Small bars on the edges the handles grab.
  function showGrips(rect, sx, sy) {
    var input = part('input');
    var inputRight = input ? input.getBoundingClientRect().right : rect.left;
    var bars = [[inputRight - 2, rect.top + rect.height / 2 - 6, 5, 12],
                [rect.right - 2, rect.top + rect.height / 2 - 6, 5, 12],
                [rect.left + rect.width / 2 - 6, rect.bottom - 2, 12, 5]];
    for (var i = 0; i < 3; ++i) {
      var grip = overlay.grips[i];
      grip.style.display = input || i === 2 ? '' : 'none';
      grip.style.left = (bars[i][0] + sx) + 'px';
      grip.style.top = (bars[i][1] + sy) + 'px';
      grip.style.width = bars[i][2] + 'px';
      grip.style.height = bars[i][3] + 'px';
    }
  }

  // The handle under the pointer, -1 for none.
  function gripAt(event) {
    var r = box.getBoundingClientRect();
    var x = event.clientX;
    var y = event.clientY;
    if (y >= r.top && y <= r.bottom) {
      var edges = [part('input'), part('button')];
      for (var i = 0; i < 2; ++i) {
        if (edges[i] && Math.abs(x - edges[i].getBoundingClientRect().right) <= kGrip) {
          return i;
        }
      }
    }
    if (Math.abs(y - r.bottom) <= kGrip && x >= r.left && x <= r.right) {
      return 2;
    }
    return -1;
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

  // A number rounded half away from zero, as the window rounds.
  function whole(value) {
    return value < 0 ? -Math.round(-value) : Math.round(value);
  }

  function follow(event) {
    var dx = Math.round(event.clientX - press.clientX);
    var dy = Math.round(event.clientY - press.clientY);
    press.snap = !event.altKey;
    press.deviceX = Math.round((event.clientX - press.clientX) * devicePixelRatio);
    press.deviceY = Math.round((event.clientY - press.clientY) * devicePixelRatio);
    press.guideX = null;
    press.guideY = null;
    if (press.grip >= 0) {
      var movement = whole((press.grip === 2 ? press.deviceY : press.deviceX) / devicePixelRatio);
      sizing.size = Math.max(1, Math.min(2147483647, sizing.start + movement));
      show();
      return;
    }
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
    if (press.grip >= 0) {
      var start = [bridge.keywordWidth, bridge.buttonWidth, bridge.height][press.grip];
      sizing = {grip: press.grip, start: start, size: start, box: contentSize(box),
                input: contentSize(part('input')), button: contentSize(part('button'))};
    }
    getSelection().removeAllRanges();
    box.setPointerCapture(event.pointerId);
  }

  // The click that follows a press on the box, or on its outline over what
  // is around it (a link of the banner), is not the page's.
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

  // Selected, the box takes the arrow keys: its input no longer holds the
  // caret, and no hot zone stays selected.
  function select(on) {
    // Told to the window after what the same event sends: a drop that
    // selects the box reaches it first, a frame earlier.
    if (on !== selected) {
      setTimeout(function () { bridge.select(selected); });
    }
    selected = on;
    if (on) {
      if (document.activeElement && box.contains(document.activeElement)) {
        document.activeElement.blur();
      }
      if (self.searchBoxZones) {
        self.searchBoxZones.deselect();
      }
    }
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
      if (event.type === 'pointerup') {
        swallowNextClick();
        select(true);
      }
      return;
    }
    if (event.type !== 'pointerup') {
      sizing = null;
      show();
      return;
    }
    swallowNextClick();
    event.preventDefault();
    select(true);
    if (last.grip >= 0) {
      // Drawn at its new size until the window's change reaches the page.
      var drawn = sizing;
      bridge.resize({handle: last.grip, dx: last.deviceX, dy: last.deviceY}, function (answer) {
        if (sizing === drawn) {
          if (Array.isArray(answer) && answer.length === 1) {
            sizing.size = answer[0];
          } else {
            sizing = null;
          }
          show();
        }
      });
      return;
    }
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

  // With Ctrl held, the page has the press: its search, links and input.
  document.addEventListener('pointerdown', function (event) {
    if (!event.isTrusted || !bridge || event.button !== 0 || !findBox()) {
      return;
    }
    if (event.ctrlKey || !onBox(event)) {
      if (selected) {
        select(false);
      }
      return;
    }
    press = {pointerId: event.pointerId, clientX: event.clientX, clientY: event.clientY, target0: target,
             grip: gripAt(event), moved: false, x: 0, y: 0};
  }, true);

  // Neither the caret nor a selection starts where the box is pressed.
  document.addEventListener('mousedown', function (event) {
    if (event.isTrusted && press) {
      event.preventDefault();
    }
  }, true);

  document.addEventListener('pointermove', function (event) {
    if (event.isTrusted && !press && bridge && findBox()) {
      var over = onBox(event);
      var grip = over ? gripAt(event) : -1;
      if (over !== hovered || grip !== hoverGrip) {
        hovered = over;
        hoverGrip = grip;
        show();
      }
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
      state.channel = channel;
      findBox();
      if (self.searchBoxZones) {
        self.searchBoxZones.connected(channel);
      }
      // Selected on the page this one replaced, the box stays so.
      bridge.selection(function (kept) {
        if (kept === true && box && !selected) {
          select(true);
        }
        state.ready = true;
      });
    });
  }
  if (document.readyState === 'loading') {
    document.addEventListener('DOMContentLoaded', connect);
  } else {
    connect();
  }
})
