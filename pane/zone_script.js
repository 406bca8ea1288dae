// The hot zones of the preview page's images edited by hand: their look,
// their handles and their model. Each <area> of a map an image uses is
// outlined over the image; a click selects a zone and does not follow its
// link (Ctrl+click does), a drag moves it or, by a handle, resizes it, the
// arrow keys nudge it and Delete removes it; a drag on an image where there
// is no zone draws a new one. It runs in the pane's own script world: the
// page's scripts see nothing of it, nothing is drawn into the document but
// a host for a closed shadow root, and the bridge is told numbers and
// indexes only. The press, the drag and the keys come from press_script.js,
// the numbers from page_geometry.js. The window makes every change to the
// text and answers with the zone as written; the zones are drawn as the
// answers say, and follow the document's areas when the pane changes them
// in place. The pane appends the preview page's address as the argument.
(function (previewAddress) {
  'use strict';
  if (location.href !== previewAddress || self.searchBoxZones || !self.searchBoxGeometry || !self.searchBoxPress) {
    return;
  }
  var kHandle = 4;     // half a handle's side in CSS pixels, and how near a press takes it
  var kAccent = '#1677ff';
  var kGuide = '#f0a';
  var kSvg = 'http://www.w3.org/2000/svg';
  // A rectangle's handles in the window's order, each as the share of the
  // width and height where it sits, with its cursor.
  var kRectHandles = [[0, 0, 'nwse-resize'], [0.5, 0, 'ns-resize'], [1, 0, 'nesw-resize'], [1, 0.5, 'ew-resize'],
                      [1, 1, 'nwse-resize'], [0.5, 1, 'ns-resize'], [0, 1, 'nesw-resize'], [0, 0.5, 'ew-resize']];
  var geometry = self.searchBoxGeometry;
  var presses = self.searchBoxPress;

  var bridge = null;
  var images = [];     // the page's images in document order: {element, map}
  // The areas in document order, each {element, map, shape, coords,
  // editable, href}; a zone the window added before the document has its
  // area has no element.
  var zones = [];
  var scans = 0;       // how many times the document's areas were read
  var selected = null;
  var selectedImage = null;
  var drawn = null;    // a rectangle drawn, until the window's answer: {image, coords, scans}
  var nudging = null;  // the steps of arrow keys pressed while the window answers one
  var grouped = null;  // group()'s, while the zones stay as they are
  var overlay = null;
  var editor = {};
  // In this world only, for the tests: whether the bridge is there, the
  // labels last shown, the zones as drawn, the selected zone's place.
  var state = self.searchBoxZones = {ready: false, label: '', hover: ''};
  state.zones = function () {
    return JSON.stringify(zones.map(function (zone) { return {shape: zone.shape, coords: zone.coords}; }));
  };
  state.selected = function () { return placeOf(selected); };

  // The map an image's usemap names: the first whose name or id is the
  // text after its first "#".
  function mapOf(element) {
    var usemap = element.getAttribute('usemap');
    var hash = usemap === null ? -1 : usemap.indexOf('#');
    if (hash < 0 || hash + 1 === usemap.length) {
      return null;
    }
    var name = usemap.slice(hash + 1);
    var maps = document.querySelectorAll('map');
    for (var i = 0; i < maps.length; ++i) {
      if (maps[i].getAttribute('name') === name || maps[i].id === name) {
        return maps[i];
      }
    }
    return null;
  }

  function sameNumbers(a, b) {
    return a.length === b.length && a.every(function (v, i) { return v === b[i]; });
  }

  // The zone as its area says now.
  function read(zone, area) {
    var list = geometry.parseNumbers(area.getAttribute('coords') || '');
    zone.element = area;
    zone.map = area.closest('map');
    zone.shape = geometry.shapeOf(area.getAttribute('shape'));
    zone.coords = list.numbers;
    zone.href = area.getAttribute('href') || '';
    zone.editable = list.clean && geometry.editableZone(zone.shape, list.numbers);
    return zone;
  }

  // The images and areas of the document, each kept as the object it was
  // when it is the same element, so that the selection and a press under
  // way stay on it; a zone the window added takes its area once there.
  function scan() {
    grouped = null;
    ++scans;
    var knownImages = new Map(images.map(function (image) { return [image.element, image]; }));
    images = Array.prototype.map.call(document.querySelectorAll('img'), function (element) {
      var image = knownImages.get(element) || {element: element};
      image.map = mapOf(element);
      return image;
    });
    var known = new Map();
    var added = [];
    zones.forEach(function (zone) {
      if (zone.element) {
        known.set(zone.element, zone);
      } else {
        added.push(zone);
      }
    });
    zones = Array.prototype.map.call(document.querySelectorAll('area'), function (area) {
      var zone = known.get(area);
      if (zone) {
        return read(zone, area);
      }
      zone = read({scanned: scans}, area);
      var same = added.findIndex(function (each) { return sameNumbers(each.coords, zone.coords); });
      return same >= 0 ? read(added.splice(same, 1)[0], area) : zone;
    });
    if (selected && placeOf(selected) < 0) {
      select(null, null);
    } else if (selected && images.indexOf(selectedImage) < 0) {
      selectedImage = images.filter(function (image) { return image.map && image.map === selected.map; })[0] || null;
    }
  }

  // The document's areas changed, by the pane's change in place or by the
  // page: the zones follow, a coords value read alone.
  function changed(records) {
    var again = false;
    var areas = [];
    records.forEach(function (record) {
      if (record.type === 'attributes') {
        if (record.target.nodeName === 'AREA' && record.attributeName !== 'id' && record.attributeName !== 'name') {
          areas.push(record.target);
        } else if (record.target.nodeName === 'MAP' || record.target.nodeName === 'IMG') {
          again = true;
        }
        return;
      }
      var nodes = Array.prototype.slice.call(record.addedNodes).concat(Array.prototype.slice.call(record.removedNodes));
      again = again || nodes.some(function (node) {
        return node.nodeType === Node.ELEMENT_NODE &&
               (/^(AREA|MAP|IMG)$/.test(node.nodeName) || node.querySelector('area, map, img') !== null);
      });
    });
    if (!again && areas.length === 0) {
      return;
    }
    if (again) {
      scan();
    } else {
      var byElement = new Map(zones.map(function (zone) { return [zone.element, zone]; }));
      areas.forEach(function (area) {
        var zone = byElement.get(area);
        if (zone) {
          read(zone, area);
        }
      });
    }
    if (selected && bridge) {
      bridge.select({area: placeOf(selected), coords: selected.coords});
    }
    render();
  }

  // The zones by map and each zone's place among them all, made anew once
  // the list changes: a block of banners holds thousands.
  function group() {
    if (!grouped) {
      grouped = {byMap: new Map(), places: new Map()};
      zones.forEach(function (zone, i) {
        grouped.places.set(zone, i);
        if (!grouped.byMap.has(zone.map)) {
          grouped.byMap.set(zone.map, []);
        }
        grouped.byMap.get(zone.map).push(zone);
      });
    }
    return grouped;
  }

  function zonesOf(image) {
    return (image.map && group().byMap.get(image.map)) || [];
  }

  function placeOf(zone) {
    var place = group().places.get(zone);
    return place === undefined ? -1 : place;
  }

  // Whether (x, y) is in the zone at `c`, as browsers hit an area.
  function inside(zone, c, x, y) {
    if (zone.shape === 'circle') {
      return Math.hypot(x - c[0], y - c[1]) <= c[2];
    }
    if (zone.shape === 'rect') {
      return x >= Math.min(c[0], c[2]) && x <= Math.max(c[0], c[2]) && y >= Math.min(c[1], c[3]) &&
             y <= Math.max(c[1], c[3]);
    }
    var within = false;
    for (var i = 0, j = c.length - 2; i < c.length; j = i, i += 2) {
      if ((c[i + 1] > y) !== (c[j + 1] > y) && x < (c[j] - c[i]) * (y - c[i + 1]) / (c[j + 1] - c[i + 1]) + c[i]) {
        within = !within;
      }
    }
    return within;
  }

  function drawable(zone) {
    return zone.shape !== 'default' && geometry.editableZone(zone.shape, zone.coords);
  }

  // The custom block in the view: zones outside it are not shown. It is the
  // body's first element in the page as written, which has no document type;
  // the shop view, a standards-mode page, holds it in the module's wrapper,
  // which comes before anything of the block's.
  function blockFrame() {
    var holder = document.compatMode === 'CSS1Compat' && document.body
        ? document.body.querySelector(':scope > div > .J_TModule > .skin-box > .skin-box-bd > span')
        : document.body;
    var block = holder && holder.firstElementChild;
    return block ? block.getBoundingClientRect() : {left: 0, top: 0, right: 0, bottom: 0, width: 0, height: 0};
  }

  // Where the engine paints what is laid out at `value`: on whole device
  // pixels. A banner laid out half a pixel off (a column centred in an odd
  // width, as the shop view centres its block) is painted, and so framed,
  // under the pointer's whole pixels.
  function painted(value) {
    return Math.round(value * devicePixelRatio) / devicePixelRatio;
  }

  // The image's content box in the view, in CSS pixels, where it is
  // painted: where its zones' coordinates count from, at the size it is
  // shown.
  function frameOf(image) {
    var element = image.element;
    var r = element.getBoundingClientRect();
    var s = getComputedStyle(element);
    var px = function (value) { return parseFloat(value) || 0; };
    var left = painted(r.left + px(s.borderLeftWidth) + px(s.paddingLeft));
    var top = painted(r.top + px(s.borderTopWidth) + px(s.paddingTop));
    return {left: left, top: top,
            width: painted(r.right - px(s.borderRightWidth) - px(s.paddingRight)) - left,
            height: painted(r.bottom - px(s.borderBottomWidth) - px(s.paddingBottom)) - top};
  }

  // The image a pointer event is over, with no other element above it.
  function imageUnder(event) {
    var t = event.target;
    for (var i = 0; i < images.length; ++i) {
      var image = images[i];
      if (t === image.element || (t.nodeName === 'AREA' && image.map && t.closest('map') === image.map)) {
        var f = frameOf(image);
        if (event.clientX >= f.left && event.clientX <= f.left + f.width && event.clientY >= f.top &&
            event.clientY <= f.top + f.height) {
          return image;
        }
      }
    }
    return null;
  }

  function zoneAt(image, x, y) {
    var list = zonesOf(image);
    for (var i = 0; i < list.length; ++i) {
      if (drawable(list[i]) && inside(list[i], list[i].coords, x, y)) {
        return list[i];
      }
    }
    return null;
  }

  // Where a zone's handles stand, in image pixels: a rectangle's eight,
  // a circle's radius handle on its rightmost point.
  function handlesOf(zone, c) {
    if (zone.shape === 'rect') {
      var l = Math.min(c[0], c[2]);
      var t = Math.min(c[1], c[3]);
      var w = Math.abs(c[2] - c[0]);
      var h = Math.abs(c[3] - c[1]);
      return kRectHandles.map(function (at) { return [l + at[0] * w, t + at[1] * h]; });
    }
    return zone.shape === 'circle' ? [[c[0] + c[2], c[1]]] : [];
  }

  // The selected zone's handle under the pointer: 0 to 7 a rectangle's,
  // 8 a circle's radius, -1 none.
  function gripAt(event) {
    if (!selected || !selected.editable || !selectedImage) {
      return -1;
    }
    var f = frameOf(selectedImage);
    var handles = handlesOf(selected, selected.coords);
    for (var i = 0; i < handles.length; ++i) {
      if (Math.abs(event.clientX - f.left - handles[i][0]) <= kHandle + 1 &&
          Math.abs(event.clientY - f.top - handles[i][1]) <= kHandle + 1) {
        return selected.shape === 'circle' ? 8 : i;
      }
    }
    return -1;
  }

  // The zones' drag under way, if it is one.
  function dragging() {
    var p = presses.current();
    return p && p.editor === editor && p.moved ? p : null;
  }

  // What the press's drag gives now, as the release would write it.
  function placement(p) {
    var drag = {dx: p.deviceX, dy: p.deviceY, scale: devicePixelRatio, snap: p.snap};
    if (p.kind === 'draw') {
      return geometry.drawRect(p.x, p.y, p.size, drag);
    }
    if (p.grip === 8) {
      return geometry.resizeCircle(p.zone, p.size, drag);
    }
    return p.grip >= 0 ? geometry.resizeRect(p.zone, p.grip, p.size, drag) : geometry.moveZone(p.zone, p.size, drag);
  }

  function makeOverlay() {
    var host = document.createElement('div');
    host.setAttribute('style', 'all:initial;position:absolute;left:0;top:0;width:0;height:0');
    var root = host.attachShadow({mode: 'closed'});
    root.innerHTML =
        '<style>svg{position:absolute;left:0;top:0;width:1px;height:1px;overflow:visible;pointer-events:none;' +
        'z-index:2147483646}.drag{will-change:transform}' +
        '.zone{fill:rgba(22,119,255,.12);stroke:' + kAccent + ';stroke-width:1}' +
        '.fixed{stroke-dasharray:4 3}.selected{fill:rgba(22,119,255,.25);stroke-width:2}' +
        '.handle{fill:#fff;stroke:' + kAccent + '}.guide{stroke:' + kGuide + ';stroke-dasharray:4 3}' +
        'div{position:absolute;pointer-events:none;z-index:2147483647;font:12px sans-serif;padding:1px 4px;' +
        'white-space:nowrap;color:#fff}.label{left:0;top:0;will-change:transform;background:' + kAccent + '}.hover{background:rgba(30,30,30,.85)}' +
        '</style><svg xmlns="' + kSvg + '"><defs><clipPath id="block" clipPathUnits="userSpaceOnUse"><rect/>' +
        '</clipPath></defs><g class="zones" clip-path="url(#block)"></g>' +
        '<line class="guide x"></line><line class="guide y"></line></svg>' +
        '<svg class="drag" xmlns="' + kSvg + '"><g class="moving"></g><g class="handles"></g></svg>' +
        '<div class="label"></div><div class="hover"></div>';
    // What a drag changes is drawn on a layer of its own, so that the page
    // under it is not painted again at every move; a zone moved as a whole
    // is drawn once and the layer shifted.
    overlay = {host: host, zones: root.querySelector('.zones'), clip: root.querySelector('clipPath rect'),
               drag: root.querySelector('.drag'), moving: root.querySelector('.moving'),
               handles: root.querySelector('.handles'),
               guideX: root.querySelector('.x'), guideY: root.querySelector('.y'),
               label: root.querySelector('.label'), hover: root.querySelector('.hover'), shapes: new Map()};
  }

  // Only what differs is written: a drag writes at every move, and each
  // write would have the engine look at the overlay again.
  function setAttributes(target, attributes) {
    Object.keys(attributes).forEach(function (name) {
      var value = String(attributes[name]);
      if (target.getAttribute(name) !== value) {
        target.setAttribute(name, value);
      }
    });
  }

  function setStyle(target, property, value) {
    if (target.style[property] !== value) {
      target.style[property] = value;
    }
  }

  function element(name, attributes) {
    var made = document.createElementNS(kSvg, name);
    Object.keys(attributes).forEach(function (key) { made.setAttribute(key, attributes[key]); });
    return made;
  }

  // One zone's outline at `c`, on the image whose content box is `f`, in
  // the document's coordinates.
  function shapeFor(group, key, shape, c, f, classes) {
    var ox = f.left + scrollX;
    var oy = f.top + scrollY;
    var name;
    var attributes;
    if (shape === 'circle') {
      name = 'circle';
      attributes = {cx: ox + c[0], cy: oy + c[1], r: c[2]};
    } else if (shape === 'rect') {
      name = 'rect';
      attributes = {x: ox + Math.min(c[0], c[2]), y: oy + Math.min(c[1], c[3]), width: Math.abs(c[2] - c[0]),
                    height: Math.abs(c[3] - c[1])};
    } else {
      var points = [];
      for (var i = 0; i + 1 < c.length; i += 2) {
        points.push((ox + c[i]) + ',' + (oy + c[i + 1]));
      }
      name = 'polygon';
      attributes = {points: points.join(' ')};
    }
    attributes['class'] = classes;
    // A drag changes the same outline at every move.
    var old = overlay.shapes.get(key);
    if (old && old.parentNode && old.localName === name) {
      setAttributes(old, attributes);
      return;
    }
    var made = element(name, attributes);
    if (old && old.parentNode) {
      old.replaceWith(made);
    } else {
      group.appendChild(made);
    }
    overlay.shapes.set(key, made);
  }

  // Every zone as the model holds it, then the drag under way.
  function render() {
    // A page without zones, the common case, has nothing to draw until the
    // seller draws one: no overlay is made and no layout asked of the page
    // while it loads.
    if (!overlay && zones.length === 0 && !drawn && !presses.current()) {
      return;
    }
    if (!overlay) {
      makeOverlay();
    }
    overlay.zones.textContent = '';
    overlay.moving.textContent = '';
    overlay.shapes = new Map();
    var block = blockFrame();
    overlay.clip.setAttribute('x', block.left + scrollX);
    overlay.clip.setAttribute('y', block.top + scrollY);
    overlay.clip.setAttribute('width', block.width);
    overlay.clip.setAttribute('height', block.height);
    images.forEach(function (image, i) {
      var list = zonesOf(image);
      if (list.length === 0 && !(drawn && drawn.image === image)) {
        return;
      }
      var r = image.element.getBoundingClientRect();
      if (r.left > block.right || r.top > block.bottom || r.right < block.left || r.bottom < block.top) {
        return;
      }
      var f = frameOf(image);
      list.forEach(function (zone) {
        if (drawable(zone)) {
          var chosen = zone === selected && image === selectedImage;
          shapeFor(overlay.zones, i + ':' + placeOf(zone), zone.shape, zone.coords, f,
                   'zone' + (zone.editable ? '' : ' fixed') + (chosen ? ' selected' : ''));
        }
      });
      if (drawn && drawn.image === image) {
        shapeFor(overlay.zones, 'drawn', 'rect', drawn.coords, f, 'zone selected');
      }
    });
    renderDrag();
    reportShown(block);
  }

  // Where the images with zones lie in the block, told to the window when
  // that changed, for the code check to see whether the box covers a zone.
  // The window takes it only once the page has loaded: told before, it is
  // told again a little later, for a while.
  var lastShown = '';
  var shownTries = 0;
  function reportShown(block) {
    var shown = [];
    images.forEach(function (image, i) {
      if (zonesOf(image).length > 0) {
        var f = frameOf(image);
        shown.push({image: i, images: images.length, left: f.left - painted(block.left),
                    top: f.top - painted(block.top)});
      }
    });
    var text = JSON.stringify(shown);
    if (bridge && text !== lastShown) {
      lastShown = text;
      bridge.shown(shown, function (taken) {
        if (!taken && lastShown === text && shownTries++ < 40) {
          lastShown = '';
          searchBoxLater(function () { reportShown(blockFrame()); }, 250);
        }
      });
    }
  }

  // The zone being dragged (or drawn) where the drag takes it, the
  // selected zone's handles and the drag's guides and label: all that a
  // pointer move changes.
  function renderDrag() {
    if (!overlay) {
      makeOverlay();
    }
    var press = dragging();
    var moved = press ? placement(press) : null;
    if (moved) {
      var still = press.zone && overlay.shapes.get(images.indexOf(press.image) + ':' + placeOf(press.zone));
      if (still) {
        setStyle(still, 'display', 'none');
      }
      var at = press.base ? press.base.coords : moved.coords;
      shapeFor(overlay.moving, 'moving', press.kind === 'draw' ? 'rect' : press.zone.shape, at, press.frame,
               'zone selected');
      setStyle(overlay.drag, 'transform', press.base ? 'translate(' + (moved.coords[0] - at[0]) + 'px, ' +
                                                       (moved.coords[1] - at[1]) + 'px)' : '');
    } else {
      if (overlay.shapes.has('moving')) {
        overlay.moving.textContent = '';
        overlay.shapes.delete('moving');
      }
      setStyle(overlay.drag, 'transform', '');
    }
    showHandles(press, moved);
    showGuides(press, moved);
    showHost();
  }

  // The overlay's host is in the document only while it shows something.
  function showHost() {
    var shown = overlay.shapes.size > 0 || state.hover !== '';
    if (shown && !overlay.host.isConnected) {
      document.documentElement.appendChild(overlay.host);
    } else if (!shown && overlay.host.isConnected) {
      overlay.host.remove();
    }
  }

  function showHandles(press, dragged) {
    var shown = [];
    if (selected && selected.editable && selectedImage && !(dragged && press.kind === 'draw')) {
      var moving = dragged && press.zone === selected && press.image === selectedImage;
      var f = moving ? press.frame : frameOf(selectedImage);
      var c = moving ? (press.base || dragged).coords : selected.coords;
      shown = handlesOf(selected, c).map(function (at) {
        return [f.left + scrollX + at[0] - kHandle, f.top + scrollY + at[1] - kHandle];
      });
    }
    var rects = overlay.handles.children;
    while (rects.length < shown.length) {
      overlay.handles.appendChild(element('rect', {class: 'handle', width: 2 * kHandle, height: 2 * kHandle}));
    }
    for (var i = 0; i < rects.length; ++i) {
      setStyle(rects[i], 'display', i < shown.length ? '' : 'none');
      if (i < shown.length) {
        setAttributes(rects[i], {x: shown[i][0], y: shown[i][1]});
      }
    }
  }

  function showGuides(press, dragging) {
    var f = press ? press.frame : null;
    var lines = [[overlay.guideX, dragging && dragging.guideX], [overlay.guideY, dragging && dragging.guideY]];
    lines.forEach(function (pair, i) {
      var line = pair[0];
      var at = pair[1];
      var shown = typeof at === 'number';
      setStyle(line, 'display', shown ? '' : 'none');
      if (shown) {
        var ox = f.left + scrollX;
        var oy = f.top + scrollY;
        setAttributes(line, {x1: i === 0 ? ox + at : ox, x2: i === 0 ? ox + at : ox + f.width,
                             y1: i === 0 ? oy : oy + at, y2: i === 0 ? oy + f.height : oy + at});
      }
    });
    setStyle(overlay.label, 'display', dragging ? '' : 'none');
    if (dragging) {
      var c = dragging.coords;
      var text = c.join(',');
      if (text !== state.label) {
        overlay.label.textContent = state.label = text;
      }
      setStyle(overlay.label, 'transform', 'translate(' + (f.left + scrollX + Math.min(c[0], c.length > 2 ? c[2] : c[0])) +
               'px, ' + (f.top + scrollY + Math.max(c[1], c.length > 3 ? c[3] : c[1]) + 6) + 'px)');
    }
  }

  function showHover(zone, event) {
    var text = zone ? zone.href : '';
    if (!overlay || (!text && !state.hover)) {
      return;
    }
    state.hover = text;
    overlay.hover.style.display = text ? '' : 'none';
    overlay.hover.textContent = text;
    if (text) {
      overlay.hover.style.left = (event.clientX + scrollX + 12) + 'px';
      overlay.hover.style.top = (event.clientY + scrollY + 16) + 'px';
    }
    showHost();
  }

  // The cursor over an image: what a press there would do.
  function showCursor(image, cursor) {
    images.forEach(function (each) {
      var look = each.look;
      var wanted = each === image ? cursor : null;
      if (!wanted) {
        if (look) {
          look.cancel();
          each.look = null;
        }
      } else if (look && look.effect && look.effect.target === each.element) {
        look.effect.setKeyframes([{cursor: wanted}]);
      } else {
        each.look = each.element.animate([{cursor: wanted}], {duration: 0, fill: 'forwards'});
      }
    });
  }

  // Selected, a zone takes the arrow keys and Delete, and the box is no
  // longer selected; the bridge keeps it for the page that replaces this.
  function select(zone, image) {
    if (zone === selected && image === selectedImage) {
      return;
    }
    selected = zone;
    selectedImage = zone ? image : null;
    if (zone) {
      presses.select(editor);
    } else {
      presses.unselect(editor);
    }
    if (bridge) {
      bridge.select(zone ? {area: placeOf(zone), coords: zone.coords} : {});
    }
    if (overlay) {
      render();
    }
  }

  // The window's answer for `zone`: the zone as written, or {} when it
  // refused and the zone stays as it was.
  function written(zone, answer) {
    if (answer && Array.isArray(answer.coords) && placeOf(zone) === answer.area) {
      zone.coords = answer.coords;
      zone.editable = true;
      if (zone === selected && bridge) {
        bridge.select({area: answer.area, coords: zone.coords});
      }
    }
  }

  function release(last) {
    var result = placement(last);
    if (last.kind === 'draw') {
      bridge.draw({image: images.indexOf(last.image), images: images.length, x: last.x, y: last.y,
                   width: last.size.width, height: last.size.height, dx: last.deviceX, dy: last.deviceY,
                   snap: last.snap});
      drawn = {image: last.image, coords: result.coords, scans: scans};
      select(null, null);
      render();
      return;
    }
    var zone = last.zone;
    var before = zone.coords;
    bridge.drop({area: placeOf(zone), coords: before, grip: last.grip, width: last.size.width,
                 height: last.size.height, dx: last.deviceX, dy: last.deviceY, snap: last.snap},
                function (answer) {
                  zone.coords = before;
                  written(zone, answer);
                  render();
                });
    // Drawn where it was dropped until the window's answer.
    zone.coords = result.coords;
    select(zone, last.image);
    render();
  }

  // A zone drawn and given a link, or {} when the seller cancelled: the
  // new area goes in its place among the areas, its image's map made when
  // the image had none.
  function added(answer) {
    var draw = drawn;
    drawn = null;
    if (draw && answer && Array.isArray(answer.coords) && answer.area >= 0 && answer.area <= zones.length) {
      // Its area may be in the document already, changed in place.
      var zone = zones[answer.area];
      if (!zone || !(zone.scanned > draw.scans) || !sameNumbers(zone.coords, answer.coords)) {
        draw.image.map = draw.image.map || {};
        zone = {element: null, map: draw.image.map, shape: 'rect', coords: answer.coords, editable: true,
                href: answer.href || ''};
        zones.splice(answer.area, 0, zone);
        grouped = null;
      }
      selected = null;
      select(zone, draw.image);
    }
    render();
  }

  function nudge(dx, dy) {
    if (nudging) {
      nudging.dx += dx;
      nudging.dy += dy;
      return;
    }
    var zone = selected;
    var f = frameOf(selectedImage);
    nudging = {dx: 0, dy: 0};
    bridge.nudge({area: placeOf(zone), coords: zone.coords, dx: dx, dy: dy, width: f.width, height: f.height},
                 function (answer) {
      written(zone, answer);
      render();
      var more = nudging;
      nudging = null;
      if (zone === selected && (more.dx !== 0 || more.dy !== 0)) {
        nudge(more.dx, more.dy);
      }
    });
  }

  function remove() {
    var zone = selected;
    bridge.remove({area: placeOf(zone), coords: zone.coords}, function (removed) {
      if (removed === true && placeOf(zone) >= 0) {
        zones.splice(placeOf(zone), 1);
        grouped = null;
        if (selected === zone) {
          select(null, null);
        }
        render();
      }
    });
  }

  // The zone and its image that a kept {area, coords} names, when the
  // page has that zone as it was kept; null otherwise.
  function keptZone(kept) {
    var zone = kept && Array.isArray(kept.coords) ? zones[kept.area] : null;
    if (!zone || !sameNumbers(zone.coords, kept.coords)) {
      return null;
    }
    var image = images.filter(function (each) { return each.map && each.map === zone.map; })[0];
    return image ? {zone: zone, image: image} : null;
  }

  editor.connected = function (objects) {
    if (bridge || !objects.zones) {
      return;
    }
    bridge = objects.zones;
    scan();
    new MutationObserver(changed).observe(document, {
      subtree: true, childList: true, attributes: true,
      attributeFilter: ['coords', 'shape', 'href', 'usemap', 'name', 'id']});
    bridge.added.connect(added);
    // Reselects the zone the page this one replaced had selected, when it
    // is still there as it was; selects the one the window chooses.
    bridge.selection(function (kept) {
      var chosen = keptZone(kept);
      if (chosen) {
        selected = chosen.zone;
        selectedImage = chosen.image;
        presses.select(editor);
      }
      render();
      state.ready = true;
    });
    bridge.chosen.connect(function (kept) {
      var chosen = keptZone(kept);
      if (chosen) {
        select(chosen.zone, chosen.image);
      }
    });
    window.addEventListener('resize', render);
    window.addEventListener('load', render);
    var resized = new ResizeObserver(function () { render(); });
    images.forEach(function (image) { resized.observe(image.element); });
  };

  // The pointer over an image: the cursor tells what a press there does,
  // and a zone's link shows.
  editor.hover = function (event) {
    if (!bridge) {
      return;
    }
    var grip = event.ctrlKey ? -1 : gripAt(event);
    var image = grip >= 0 ? selectedImage : imageUnder(event);
    var zone = null;
    if (image && grip < 0) {
      var f = frameOf(image);
      zone = zoneAt(image, event.clientX - f.left, event.clientY - f.top);
    }
    showCursor(image, event.ctrlKey ? null
                      : grip === 8 ? 'ew-resize' : grip >= 0 ? kRectHandles[grip][2] : zone ? 'move' : 'crosshair');
    showHover(zone, event);
  };

  // A press on the selected zone's handle, on a zone, or on an image where
  // there is none.
  editor.press = function (event) {
    if (!bridge) {
      return null;
    }
    var grip = gripAt(event);
    if (grip >= 0) {
      return {kind: 'zone', zone: selected, image: selectedImage, grip: grip};
    }
    var image = imageUnder(event);
    if (!image) {
      return null;
    }
    var f = frameOf(image);
    var x = event.clientX - f.left;
    var y = event.clientY - f.top;
    var zone = zoneAt(image, x, y);
    return zone ? {kind: 'zone', zone: zone, image: image, grip: -1} : {kind: 'draw', image: image, x: x, y: y};
  };

  editor.start = function (p, event) {
    if (p.kind === 'zone' && !p.zone.editable) {
      return false;
    }
    // The page stays as it is during a drag: the image's box is read once.
    p.frame = frameOf(p.image);
    p.size = {width: p.frame.width, height: p.frame.height};
    // Where a zone moved as a whole is drawn before the layer is shifted.
    p.base = p.kind === 'zone' && p.grip < 0
        ? geometry.moveZone(p.zone, p.size, {dx: 0, dy: 0, scale: 1, snap: false}) : null;
    showHover(null, event);
    return true;
  };

  editor.follow = function () { renderDrag(); };
  editor.release = release;
  editor.cancel = function () { render(); };

  editor.click = function (p) {
    if (p.kind === 'draw') {
      select(null, null);
      return false;
    }
    select(p.zone, p.image);
    return true;
  };

  editor.deselect = function () { select(null, null); };

  editor.nudge = function (dx, dy) {
    if (!selected || !selected.editable) {
      return false;
    }
    nudge(dx, dy);
    return true;
  };

  editor.remove = function () {
    if (!selected) {
      return false;
    }
    remove();
    return true;
  };

  presses.add(editor);
})
