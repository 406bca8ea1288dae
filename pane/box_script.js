// The search box moved and sized by hand on the preview page: its look,
// its handles and where the window has it. It runs in the pane's own script
// world: the page's scripts see nothing of it. The press, the drag and the
// keys come from press_script.js, the numbers from page_geometry.js, so
// that the label and the box drawn during a drag are what the release
// writes. The box follows the pointer, and grows with a handle, by
// animations the engine runs, which leave the box's style attributes, and so
// the document, as the window's page has them; the window places and sizes
// the box for good at the release. A click on the box selects it and does
// nothing else: the box's search, links and input act on Ctrl+click, as on
// the shop's page. The pane appends the preview page's address and the
// window's constants (the box's style pattern among them) as the
// arguments: other pages get no bridge.
(function (previewAddress, constants) {
  'use strict';
  if (location.href !== previewAddress || self.searchBoxDrag || !self.searchBoxGeometry || !self.searchBoxPress) {
    return;
  }
  var kRim = 3;        // CSS pixels around the box where its outline is grabbed
  var kGrip = 3;       // CSS pixels either side of an edge where its handle is grabbed
  var kBoxStyle = new RegExp(constants.boxStyle);
  var kAccent = '#1677ff';
  // The box's handles: the keyword input's right edge, the button's right
  // edge, the box's bottom edge, with the fields they set.
  var kSizeFields = ['文本框宽度', '按钮宽度', '搜索框高度'];
  var kGripCursors = ['ew-resize', 'ew-resize', 'ns-resize'];
  var geometry = self.searchBoxGeometry;
  var presses = self.searchBoxPress;

  var bridge = null;
  var box = null;
  var looks = new Map(); // each animated element's animation: offset, size, outline, cursor
  var target = null;     // {up, right}: where the window placed the box, until its style says so
  var sizing = null;     // the box drawn at a size the window has not shown yet, or being dragged to
  var selected = false;
  var hovered = false;
  var hoverGrip = -1;    // the handle under the pointer
  var overlay = null;    // the label, the guides and the handles, in a closed shadow root
  var editor = {};
  // In this world only, for the tests: whether the bridge is there, the
  // label last shown, whether the window lets the box move, where the
  // handles are drawn.
  var state = self.searchBoxDrag = {ready: false, label: ''};
  state.movable = function () { return !!(bridge && bridge.movable); };
  state.grips = function () {
    if (!overlay || !overlay.host.isConnected) {
      return '[]';
    }
    return JSON.stringify(Array.prototype.filter.call(overlay.grips, function (grip) {
      return grip.style.display !== 'none';
    }).map(function (grip) {
      return [parseFloat(grip.style.left) - scrollX + parseFloat(grip.style.width) / 2,
              parseFloat(grip.style.top) - scrollY + parseFloat(grip.style.height) / 2];
    }));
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

  // The box's drag under way, if it is one.
  function dragging() {
    var p = presses.current();
    return p && p.editor === editor && p.moved ? p : null;
  }

  // The window's change has reached the page: a size drawn ahead of it is
  // now the box's own.
  function styleChanged() {
    if (sizing && !dragging()) {
      sizing = null;
    }
    show();
  }

  function part(name) {
    return box.querySelector(name === 'input' ? 'input.keyword' : 'input.submit');
  }

  // How far the box is drawn from where its style puts it: to the window's
  // placement while the style has not caught up, plus the drag under way
  // (a width's handle moves the box too, since its left edge stays).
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
    var p = dragging();
    if (p) {
      x += p.x;
      y += p.y;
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

  // The box, its input and its button as they are drawn: moved, grown by a
  // handle, with the cursor that tells what a press there does.
  function show() {
    if (!box) {
      return;
    }
    var at = offset();
    var p = dragging();
    var cursor = hoverGrip >= 0 ? kGripCursors[hoverGrip] : 'move';
    if (p) {
      cursor = p.grip >= 0 ? kGripCursors[p.grip] : 'move';
    }
    var frame = {transform: 'translate(' + at.x + 'px, ' + at.y + 'px)', cursor: cursor};
    if (selected || hovered || p) {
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
    showOverlay(p);
  }

  function contentSize(element) {
    var style = element ? getComputedStyle(element) : null;
    return style ? {width: parseFloat(style.width), height: parseFloat(style.height)} : {width: 0, height: 0};
  }

  // The box's edges as drawn, in the view: its input and button, whose
  // borders reach past the box's own size, or the box itself without them.
  function drawnEdges() {
    var r = box.getBoundingClientRect();
    var input = part('input');
    var button = part('button');
    if (!input || !button) {
      return {left: r.left, top: r.top, right: r.right, bottom: r.bottom, inputRight: null, buttonRight: null};
    }
    var i = input.getBoundingClientRect();
    var b = button.getBoundingClientRect();
    return {left: Math.min(i.left, b.left), top: Math.min(i.top, b.top), right: Math.max(i.right, b.right),
            bottom: Math.max(i.bottom, b.bottom), inputRight: i.right, buttonRight: b.right};
  }

  function showOverlay(p) {
    var handles = selected || hovered || p;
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
    var edges = drawnEdges();
    var sx = scrollX;
    var sy = scrollY;
    showGrips(edges, sx, sy);
    overlay.label.style.display = p ? '' : 'none';
    overlay.x.style.display = p && p.guideX !== null ? '' : 'none';
    overlay.y.style.display = p && p.guideY !== null ? '' : 'none';
    if (!p) {
      return;
    }
    overlay.label.textContent = state.label = p.grip >= 0
        ? kSizeFields[p.grip] + ' ' + sizing.size + ' px'
        : '右 ' + p.right + ' px · 上 ' + p.top + ' px';
    overlay.label.style.left = (edges.left + sx) + 'px';
    overlay.label.style.top = (edges.bottom + sy + 4) + 'px';
    var block = p.block;
    if (p.guideX !== null) {
      overlay.x.style.left = (block.left + p.guideX + sx) + 'px';
      overlay.x.style.top = (block.top + sy) + 'px';
      overlay.x.style.height = block.height + 'px';
    }
    if (p.guideY !== null) {
      overlay.y.style.left = (block.left + sx) + 'px';
      overlay.y.style.top = (block.top + p.guideY + sy) + 'px';
      overlay.y.style.width = block.width + 'px';
    }
  }

  // Small bars centred on the edges the handles grab.
  function showGrips(edges, sx, sy) {
    var middle = (edges.top + edges.bottom) / 2;
    var bars = [[edges.inputRight, middle, 5, 12], [edges.buttonRight, middle, 5, 12],
                [(edges.left + edges.right) / 2, edges.bottom, 12, 5]];
    for (var i = 0; i < 3; ++i) {
      var grip = overlay.grips[i];
      grip.style.display = bars[i][0] !== null ? '' : 'none';
      grip.style.left = (bars[i][0] - bars[i][2] / 2 + sx) + 'px';
      grip.style.top = (bars[i][1] - bars[i][3] / 2 + sy) + 'px';
      grip.style.width = bars[i][2] + 'px';
      grip.style.height = bars[i][3] + 'px';
    }
  }

  // The handle under the pointer, -1 for none.
  function gripAt(event) {
    var edges = drawnEdges();
    var x = event.clientX;
    var y = event.clientY;
    if (y >= edges.top && y <= edges.bottom) {
      var rights = [edges.inputRight, edges.buttonRight];
      for (var i = 0; i < 2; ++i) {
        if (rights[i] !== null && Math.abs(x - rights[i]) <= kGrip) {
          return i;
        }
      }
    }
    if (Math.abs(y - edges.bottom) <= kGrip && x >= edges.left && x <= edges.right) {
      return 2;
    }
    return -1;
  }

  // On the box or on its outline, just around it.
  function onBox(event) {
    if (box.contains(event.target)) {
      return true;
    }
    var r = box.getBoundingClientRect();
    var edges = drawnEdges();
    return event.clientX >= Math.min(r.left, edges.left) - kRim &&
           event.clientX <= Math.max(r.right, edges.right) + kRim &&
           event.clientY >= Math.min(r.top, edges.top) - kRim &&
           event.clientY <= Math.max(r.bottom, edges.bottom) + kRim;
  }

  // Selected, the box takes the arrow keys: its input no longer holds the
  // caret, and no hot zone stays selected.
  function select() {
    tellSelection(true);
    selected = true;
    if (document.activeElement && box.contains(document.activeElement)) {
      document.activeElement.blur();
    }
    presses.select(editor);
    show();
  }

  // The window keeps whether the box is selected for the page that replaces
  // this one. Told after what the same event sends: a drop that selects the
  // box reaches the window first, a frame earlier.
  function tellSelection(on) {
    if (on !== selected) {
      searchBoxLater(function () { bridge.select(selected); });
    }
  }

  // The window's answer: where the box stands now, or null when it refused
  // and the box goes back.
  function placed(answer) {
    if (Array.isArray(answer) && answer.length === 2) {
      target = {up: answer[0], right: answer[1]};
    }
    show();
  }

  // Selected on the page this one replaced, the box stays so.
  editor.connected = function (objects) {
    bridge = objects.box || null;
    if (bridge) {
      findBox();
      bridge.selection(function (kept) {
        if (kept === true && box && !selected) {
          select();
        }
        state.ready = true;
      });
    }
  };

  editor.hover = function (event) {
    if (!bridge || !findBox()) {
      return;
    }
    var over = onBox(event);
    var grip = over ? gripAt(event) : -1;
    if (over !== hovered || grip !== hoverGrip) {
      hovered = over;
      hoverGrip = grip;
      show();
    }
  };

  editor.press = function (event) {
    if (!bridge || !findBox() || !onBox(event)) {
      return null;
    }
    return {grip: gripAt(event), target0: target, x: 0, y: 0, guideX: null, guideY: null};
  };

  // The box and the block are read once, in whole CSS pixels, as the drop
  // reports them: the page's placement is the window's to the pixel.
  editor.start = function (p) {
    if (!bridge.movable) {
      bridge.blocked();
      return null;
    }
    var block = box.parentElement.getBoundingClientRect();
    var rect = box.getBoundingClientRect();
    p.block = {left: block.left, top: block.top, width: geometry.whole(block.width),
               height: geometry.whole(block.height)};
    p.box = {left: geometry.whole(rect.left - block.left), top: geometry.whole(rect.top - block.top),
             width: geometry.whole(rect.width), height: geometry.whole(rect.height)};
    p.right = p.startRight = bridge.right;
    p.top = p.startTop = bridge.top;
    if (p.grip >= 0) {
      var start = [bridge.keywordWidth, bridge.buttonWidth, bridge.height][p.grip];
      sizing = {grip: p.grip, start: start, size: start, box: contentSize(box),
                input: contentSize(part('input')), button: contentSize(part('button'))};
    }
    p.capture = box;
    return true;
  };

  editor.follow = function (p) {
    if (p.grip >= 0) {
      sizing.size = geometry.sizeByHandle(p.grip, sizing.start, p.deviceX, p.deviceY, devicePixelRatio);
      p.right = geometry.rightMarginForSize(p.grip, p.startRight, sizing.start, sizing.size);
      p.x = p.startRight - p.right;
    } else {
      var placement = geometry.placeByDrag(p.startRight, p.startTop, {
        box: p.box, blockWidth: p.block.width, blockHeight: p.block.height, dx: p.deviceX, dy: p.deviceY,
        scale: devicePixelRatio, snap: p.snap});
      p.right = placement.right;
      p.top = placement.top;
      p.x = placement.offsetX;
      p.y = placement.offsetY;
      p.guideX = placement.guideX;
      p.guideY = placement.guideY;
    }
    show();
  };

  editor.release = function (p) {
    // Drawn where it was dropped, at the size it was given, until the
    // window's answer.
    var spot = target || styleSpot(box);
    target = {up: spot.up - p.y, right: spot.right - p.x};
    select();
    if (p.grip >= 0) {
      var drawn = sizing;
      bridge.resize({handle: p.grip, dx: p.deviceX, dy: p.deviceY}, function (answer) {
        if (sizing !== drawn) {
          return;
        }
        if (Array.isArray(answer) && answer.length === 3) {
          sizing.size = answer[0];
          target = {up: answer[1], right: answer[2]};
        } else {
          sizing = null;
          target = p.target0;
        }
        show();
      });
      return;
    }
    bridge.drop({dx: p.deviceX, dy: p.deviceY, snap: p.snap, left: p.box.left, top: p.box.top,
                 width: p.box.width, height: p.box.height, blockWidth: p.block.width,
                 blockHeight: p.block.height},
                function (answer) {
                  if (!Array.isArray(answer)) {
                    target = p.target0;
                  }
                  placed(answer);
                });
  };

  editor.cancel = function () {
    sizing = null;
    show();
  };

  editor.click = function () {
    select();
    return true;
  };

  editor.deselect = function () {
    tellSelection(false);
    selected = false;
    show();
  };

  editor.nudge = function (dx, dy) {
    if (!box) {
      return false;
    }
    bridge.nudge([dx, dy], placed);
    return true;
  };

  editor.remove = function () { return false; };

  presses.add(editor);
})
