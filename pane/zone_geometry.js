// The hot zones' arithmetic for the zone script (zone_script.js), in the
// pane's own script world: coords read as browsers read them, and the
// window's rules for a zone moved, resized or drawn (design/zone_geometry.h,
// design/snap.h), so that a zone is drawn and labelled during a drag with
// the numbers its release writes. Plain functions of their inputs, in
// CSS pixels of the image as shown; the pane appends the preview page's
// address, the snapping distance and the smallest zone size as the
// arguments.
(function (previewAddress, kSnap, kMinSize) {
  'use strict';
  if (location.href !== previewAddress || self.searchBoxZoneGeometry) {
    return;
  }

  // Coords read as browsers read them, and whether that needed forgiveness.
  function parseNumbers(text) {
    var numbers = [];
    var clean = true;
    var i = 0;
    var n = text.length;
    var delimiter = function (c) { return ' \t\n\r\f,;'.indexOf(c) >= 0; };
    var startsNumber = function (c) { return (c >= '0' && c <= '9') || c === '.' || c === '-'; };
    while (i < n && delimiter(text[i])) {
      ++i;
    }
    while (i < n) {
      var garbage = i;
      while (i < n && !delimiter(text[i]) && !startsNumber(text[i])) {
        ++i;
      }
      var start = i;
      while (i < n && !delimiter(text[i])) {
        ++i;
      }
      var token = text.slice(start, i);
      var m = /^-?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d*)?/.exec(token);
      var value = m ? parseFloat(m[0]) : 0;
      var finite = isFinite(value);
      numbers.push(finite && value !== 0 ? value : 0);
      clean = clean && garbage === start && m !== null && finite && m[0].length === token.length;
      while (i < n && delimiter(text[i])) {
        ++i;
      }
    }
    return {numbers: numbers, clean: clean};
  }

  function shapeOf(value) {
    var v = (value || '').replace(/[A-Z]/g, function (c) { return c.toLowerCase(); });
    if (v === 'circle' || v === 'circ') {
      return 'circle';
    }
    if (v === 'poly' || v === 'polygon') {
      return 'poly';
    }
    return v === 'default' ? 'default' : 'rect';
  }

  function editableZone(shape, c) {
    if (!c.every(isFinite)) {
      return false;
    }
    return shape === 'rect' ? c.length === 4
         : shape === 'circle' ? c.length === 3 && c[2] > 0
         : shape === 'poly' && c.length >= 6 && c.length % 2 === 0;
  }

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

  // A number rounded half away from zero, as the window rounds.
  function whole(value) {
    return value < 0 ? -Math.round(-value) : Math.round(value);
  }

  function nearest(pairs, guide) {
    var best = kSnap + 1;
    var shift = 0;
    pairs.forEach(function (pair) {
      var distance = Math.abs(pair[1] - pair[0]);
      if (distance <= kSnap && distance < best) {
        best = distance;
        shift = pair[1] - pair[0];
        guide.line = pair[1];
      }
    });
    return shift;
  }

  function snapShift(start, size, extent, guide) {
    var end = start + size;
    return nearest([[start, 0], [end, 0], [start, extent], [end, extent], [start + size / 2, extent / 2]], guide);
  }

  function extentOf(size) {
    return size > 0 && size <= 1e15 ? {known: true, size: size, last: Math.floor(size)} : {known: false};
  }

  function holdShift(low, high, extent) {
    if (!extent.known) {
      return 0;
    }
    var shift = high > extent.last ? extent.last - high : 0;
    return low + shift < 0 ? -low : shift;
  }

  function moveAxis(low, high, by, extent, snap, guide) {
    var shift = by;
    if (snap && extent.known) {
      shift += whole(snapShift(low + shift, high - low, extent.size, guide));
    }
    var hold = holdShift(low + shift, high + shift, extent);
    if (hold !== 0) {
      guide.line = null;
    }
    return shift + hold;
  }

  function moveEdge(edge, by, extent, snap, guide) {
    var moved = edge + by;
    if (snap && extent.known) {
      moved += whole(nearest([[moved, 0], [moved, extent.size]], guide));
    }
    if (extent.known) {
      var held = Math.min(Math.max(moved, 0), extent.last);
      if (held !== moved) {
        guide.line = null;
      }
      moved = held;
    }
    return moved;
  }

  function moveZone(zone, size, dx, dy, snap) {
    var c = zone.coords.map(whole);
    var gx = {line: null};
    var gy = {line: null};
    var box;
    if (zone.shape === 'rect') {
      c = [Math.min(c[0], c[2]), Math.min(c[1], c[3]), Math.max(c[0], c[2]), Math.max(c[1], c[3])];
    }
    if (zone.shape === 'circle') {
      box = [c[0] - c[2], c[1] - c[2], c[0] + c[2], c[1] + c[2]];
    } else {
      var xs = c.filter(function (v, i) { return i % 2 === 0; });
      var ys = c.filter(function (v, i) { return i % 2 === 1; });
      box = [Math.min.apply(null, xs), Math.min.apply(null, ys), Math.max.apply(null, xs), Math.max.apply(null, ys)];
    }
    var x = moveAxis(box[0], box[2], dx, extentOf(size.width), snap, gx);
    var y = moveAxis(box[1], box[3], dy, extentOf(size.height), snap, gy);
    var points = zone.shape === 'circle' ? 2 : c.length;
    return {coords: c.map(function (v, i) { return i < points ? v + (i % 2 === 0 ? x : y) : v; }),
            guideX: gx.line, guideY: gy.line};
  }

  function resizeRect(zone, handle, size, dx, dy, snap) {
    var c = zone.coords.map(whole);
    var left = Math.min(c[0], c[2]);
    var top = Math.min(c[1], c[3]);
    var right = Math.max(c[0], c[2]);
    var bottom = Math.max(c[1], c[3]);
    var gx = {line: null};
    var gy = {line: null};
    var width = extentOf(size.width);
    var height = extentOf(size.height);
    if (handle === 0 || handle === 7 || handle === 6) {
      left = Math.min(moveEdge(left, dx, width, snap, gx), right - kMinSize);
    } else if (handle === 2 || handle === 3 || handle === 4) {
      right = Math.max(moveEdge(right, dx, width, snap, gx), left + kMinSize);
    }
    if (handle === 0 || handle === 1 || handle === 2) {
      top = Math.min(moveEdge(top, dy, height, snap, gy), bottom - kMinSize);
    } else if (handle === 6 || handle === 5 || handle === 4) {
      bottom = Math.max(moveEdge(bottom, dy, height, snap, gy), top + kMinSize);
    }
    return {coords: [left, top, right, bottom],
            guideX: gx.line !== null && (gx.line === left || gx.line === right) ? gx.line : null,
            guideY: gy.line !== null && (gy.line === top || gy.line === bottom) ? gy.line : null};
  }

  function resizeCircle(zone, size, dx, dy, snap) {
    var c = zone.coords.map(whole);
    var x = c[0];
    var y = c[1];
    var radius = whole(Math.hypot(c[2] + dx, dy));
    var width = extentOf(size.width);
    var height = extentOf(size.height);
    var guideX = null;
    var guideY = null;
    if (snap) {
      var touches = [[width.known, width.size - x, width.size, true], [width.known, x, 0, true],
                     [height.known, height.size - y, height.size, false], [height.known, y, 0, false]];
      var best = null;
      touches.forEach(function (touch) {
        var distance = Math.abs(touch[1] - radius);
        if (touch[0] && distance <= kSnap && (!best || distance < Math.abs(best[1] - radius))) {
          best = touch;
        }
      });
      if (best) {
        radius = whole(best[1]);
        guideX = best[3] ? best[2] : null;
        guideY = best[3] ? null : best[2];
      }
    }
    var largest = Infinity;
    if (width.known) {
      largest = Math.min(largest, x, width.last - x);
    }
    if (height.known) {
      largest = Math.min(largest, y, height.last - y);
    }
    if (radius > largest) {
      radius = largest;
      guideX = guideY = null;
    }
    return {coords: [x, y, Math.max(radius, Math.floor(kMinSize / 2))], guideX: guideX, guideY: guideY};
  }

  function drawRect(x, y, size, dx, dy, snap) {
    var width = extentOf(size.width);
    var height = extentOf(size.height);
    var gx = {line: null};
    var gy = {line: null};
    var pressX = width.known ? Math.min(Math.max(whole(x), 0), width.last) : whole(x);
    var pressY = height.known ? Math.min(Math.max(whole(y), 0), height.last) : whole(y);
    var cornerX = moveEdge(whole(x), dx, width, snap, gx);
    var cornerY = moveEdge(whole(y), dy, height, snap, gy);
    var grow = function (span, by, extent, guide) {
      if (span[1] - span[0] >= kMinSize) {
        return span;
      }
      span = by >= 0 ? [span[0], span[0] + kMinSize] : [span[1] - kMinSize, span[1]];
      var hold = holdShift(span[0], span[1], extent);
      guide.line = null;
      return [span[0] + hold, span[1] + hold];
    };
    var xs = grow([Math.min(pressX, cornerX), Math.max(pressX, cornerX)], dx, width, gx);
    var ys = grow([Math.min(pressY, cornerY), Math.max(pressY, cornerY)], dy, height, gy);
    return {coords: [xs[0], ys[0], xs[1], ys[1]], guideX: gx.line, guideY: gy.line};
  }

  self.searchBoxZoneGeometry = {
    parseNumbers: parseNumbers, shapeOf: shapeOf, editableZone: editableZone, inside: inside, whole: whole,
    moveZone: moveZone, resizeRect: resizeRect, resizeCircle: resizeCircle, drawRect: drawRect
  };
})
