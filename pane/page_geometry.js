// The page's copy of the window's arithmetic, so that what a drag draws and
// labels is what its release writes: the box moved, snapped and sized
// (design/placement.h, design/box_size.h), a hot zone's coords read, moved,
// resized and drawn (design/attribute_values.h, design/zone.h,
// design/zone_geometry.h, design/snap.h), and the arrow keys' steps. Each
// function mirrors the window's rule of the same name, number for number
// (the agreement test, page_geometry_script_test, runs both), and rounds
// as the window does: half away from zero. Plain functions of their inputs,
// in CSS pixels, with movements in device pixels and the scale between
// them as the window takes them. The pane appends the preview page's address
// and the window's constants as the arguments.
(function (previewAddress, constants) {
  'use strict';
  if (location.href !== previewAddress || self.searchBoxGeometry) {
    return;
  }
  var kSnap = constants.snap;
  var kMinSize = constants.minZoneSize;
  var kNudgeSteps = constants.nudgeSteps;
  var kIntMin = -2147483648;
  var kIntMax = 2147483647;
  var kFar = 1e15;      // far beyond any image, as the zones' rules clamp
  var kDragFar = 4e18;  // beyond the fields' range either way, as the box's do

  function clamp(value, low, high) {
    return Math.min(Math.max(value, low), high);
  }

  function toInt(value) {
    return clamp(value, kIntMin, kIntMax);
  }

  // A number rounded half away from zero, as the window rounds.
  function roundAway(value) {
    return value < 0 ? -Math.round(-value) : Math.round(value);
  }

  // The zones' whole pixels: not a number gives 0.
  function whole(value) {
    return isFinite(value) ? roundAway(clamp(value, -kFar, kFar)) : 0;
  }

  function scaleOf(scale) {
    return scale > 0 && isFinite(scale) ? scale : 1;
  }

  // The arrow keys' step: 1 px, or 10 with Shift.
  function nudgeStep(shift) {
    return kNudgeSteps[shift ? 1 : 0];
  }

  // The shift of the nearest pair [from, line] within the snapping
  // distance, the first of equals; the line goes to `guide`.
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

  // PlaceByDrag: drag is {box: {left, top, width, height}, blockWidth,
  // blockHeight, dx, dy, scale, snap}.
  function placeByDrag(right, top, drag) {
    var wholePixels = function (value) {
      return isFinite(value) ? roundAway(clamp(value, -kDragFar, kDragFar)) : 0;
    };
    var scale = scaleOf(drag.scale);
    var dx = wholePixels(drag.dx / scale);
    var dy = wholePixels(drag.dy / scale);
    var gx = {line: null};
    var gy = {line: null};
    if (drag.snap) {
      dx += wholePixels(snapShift(drag.box.left + dx, drag.box.width, drag.blockWidth, gx));
      dy += wholePixels(snapShift(drag.box.top + dy, drag.box.height, drag.blockHeight, gy));
    }
    var placedRight = toInt(right - dx);
    var placedTop = toInt(top + dy);
    return {right: placedRight, top: placedTop, offsetX: toInt(right - placedRight),
            offsetY: toInt(placedTop - top), guideX: gx.line, guideY: gy.line};
  }

  // SizeByHandle: handle 0 the keyword input's width, 1 the button's, 2
  // the box's height.
  function sizeByHandle(handle, start, dx, dy, scale) {
    var css = (handle === 2 ? dy : dx) / scaleOf(scale);
    var movement = isFinite(css) ? clamp(roundAway(css), -2 * kIntMax, 2 * kIntMax) : 0;
    return clamp(start + movement, 1, kIntMax);
  }

  // RightMarginForSize: what a width took, 右边距 gives back.
  function rightMarginForSize(handle, right, start, size) {
    return handle === 2 ? right : toInt(right - (size - start));
  }

  // ParseNumberList: coords read as browsers read them, and whether that
  // needed forgiveness.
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

  // ZoneShapeOf.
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

  // IsEditableZone.
  function editableZone(shape, c) {
    if (!c.every(function (v) { return isFinite(v); })) {
      return false;
    }
    return shape === 'rect' ? c.length === 4
         : shape === 'circle' ? c.length === 3 && c[2] > 0
         : shape === 'poly' && c.length >= 6 && c.length % 2 === 0;
  }

  // An image's extent along one axis, when known: its size, and the last
  // whole pixel a zone may reach.
  function extentOf(size) {
    return size > 0 && size <= kFar ? {known: true, size: size, last: Math.floor(size)} : {known: false};
  }

  // Only what lies within the image is held there.
  function within(low, high, extent) {
    return extent.known && low >= 0 && high <= extent.last;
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
    var hold = within(low, high, extent) ? holdShift(low + shift, high + shift, extent) : 0;
    if (hold !== 0) {
      guide.line = null;
    }
    return clamp(shift + hold, kIntMin - low, Math.max(kIntMin - low, kIntMax - high));
  }

  function moveEdge(edge, by, extent, snap, hold, guide) {
    var moved = edge + by;
    if (snap && extent.known) {
      moved += whole(nearest([[moved, 0], [moved, extent.size]], guide));
    }
    if (hold && extent.known) {
      var held = clamp(moved, 0, extent.last);
      if (held !== moved) {
        guide.line = null;
      }
      moved = held;
    }
    return moved;
  }

  function unchanged(zone) {
    return {coords: zone.coords.map(function (v) { return toInt(whole(v)); }), guideX: null, guideY: null};
  }

  // The zone moved by (dx, dy) whole pixels, snapped and held.
  function shift(zone, image, dx, dy, snap) {
    if (!editableZone(zone.shape, zone.coords)) {
      return unchanged(zone);
    }
    var c = zone.coords.map(whole);
    if (zone.shape === 'rect') {
      c = [Math.min(c[0], c[2]), Math.min(c[1], c[3]), Math.max(c[0], c[2]), Math.max(c[1], c[3])];
    }
    var bounds;
    if (zone.shape === 'circle') {
      bounds = [c[0] - c[2], c[1] - c[2], c[0] + c[2], c[1] + c[2]];
    } else {
      var xs = c.filter(function (v, i) { return i % 2 === 0; });
      var ys = c.filter(function (v, i) { return i % 2 === 1; });
      bounds = [Math.min.apply(null, xs), Math.min.apply(null, ys), Math.max.apply(null, xs),
                Math.max.apply(null, ys)];
    }
    var gx = {line: null};
    var gy = {line: null};
    var x = moveAxis(bounds[0], bounds[2], dx, extentOf(image.width), snap, gx);
    var y = moveAxis(bounds[1], bounds[3], dy, extentOf(image.height), snap, gy);
    var points = zone.shape === 'circle' ? 2 : c.length;
    return {coords: c.map(function (v, i) { return toInt(i < points ? v + (i % 2 === 0 ? x : y) : v); }),
            guideX: gx.line, guideY: gy.line};
  }

  // MoveZone: zone is {shape, coords}, image {width, height}, drag {dx,
  // dy, scale, snap}.
  function moveZone(zone, image, drag) {
    var scale = scaleOf(drag.scale);
    return shift(zone, image, whole(drag.dx / scale), whole(drag.dy / scale), drag.snap);
  }

  // ResizeRect: handle in the window's order, from the top-left corner
  // clockwise.
  function resizeRect(zone, handle, image, drag) {
    if (zone.shape !== 'rect' || !editableZone(zone.shape, zone.coords)) {
      return unchanged(zone);
    }
    var c = zone.coords.map(whole);
    var left = Math.min(c[0], c[2]);
    var top = Math.min(c[1], c[3]);
    var right = Math.max(c[0], c[2]);
    var bottom = Math.max(c[1], c[3]);
    var scale = scaleOf(drag.scale);
    var dx = whole(drag.dx / scale);
    var dy = whole(drag.dy / scale);
    var gx = {line: null};
    var gy = {line: null};
    var width = extentOf(image.width);
    var height = extentOf(image.height);
    if (handle === 0 || handle === 7 || handle === 6) {
      left = Math.min(moveEdge(left, dx, width, drag.snap, within(left, left, width), gx), right - kMinSize);
    } else if (handle === 2 || handle === 3 || handle === 4) {
      right = Math.max(moveEdge(right, dx, width, drag.snap, within(right, right, width), gx), left + kMinSize);
    }
    if (handle === 0 || handle === 1 || handle === 2) {
      top = Math.min(moveEdge(top, dy, height, drag.snap, within(top, top, height), gy), bottom - kMinSize);
    } else if (handle === 6 || handle === 5 || handle === 4) {
      bottom = Math.max(moveEdge(bottom, dy, height, drag.snap, within(bottom, bottom, height), gy), top + kMinSize);
    }
    return {coords: [left, top, right, bottom].map(toInt),
            guideX: gx.line !== null && (gx.line === left || gx.line === right) ? gx.line : null,
            guideY: gy.line !== null && (gy.line === top || gy.line === bottom) ? gy.line : null};
  }

  // ResizeCircle: by its radius handle, drawn on its rightmost point.
  function resizeCircle(zone, image, drag) {
    if (zone.shape !== 'circle' || !editableZone(zone.shape, zone.coords)) {
      return unchanged(zone);
    }
    var c = zone.coords.map(whole);
    var x = c[0];
    var y = c[1];
    var scale = scaleOf(drag.scale);
    var radius = whole(Math.hypot(c[2] + whole(drag.dx / scale), whole(drag.dy / scale)));
    var width = extentOf(image.width);
    var height = extentOf(image.height);
    var guideX = null;
    var guideY = null;
    if (drag.snap) {
      // The radius that puts the edge on each of the image's edges.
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
    if (within(x - c[2], x + c[2], width)) {
      largest = Math.min(largest, x, width.last - x);
    }
    if (within(y - c[2], y + c[2], height)) {
      largest = Math.min(largest, y, height.last - y);
    }
    if (radius > largest) {
      radius = largest;
      guideX = guideY = null;
    }
    return {coords: [x, y, Math.max(radius, Math.floor(kMinSize / 2))].map(toInt), guideX: guideX, guideY: guideY};
  }

  // DrawRect: from the press at (x, y) CSS pixels of the image.
  function drawRect(x, y, image, drag) {
    var width = extentOf(image.width);
    var height = extentOf(image.height);
    var scale = scaleOf(drag.scale);
    var dx = whole(drag.dx / scale);
    var dy = whole(drag.dy / scale);
    var gx = {line: null};
    var gy = {line: null};
    var pressX = width.known ? clamp(whole(x), 0, width.last) : whole(x);
    var pressY = height.known ? clamp(whole(y), 0, height.last) : whole(y);
    var cornerX = moveEdge(whole(x), dx, width, drag.snap, true, gx);
    var cornerY = moveEdge(whole(y), dy, height, drag.snap, true, gy);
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
    return {coords: [xs[0], ys[0], xs[1], ys[1]].map(toInt), guideX: gx.line, guideY: gy.line};
  }

  self.searchBoxGeometry = Object.freeze({
    whole: whole, nudgeStep: nudgeStep, placeByDrag: placeByDrag, sizeByHandle: sizeByHandle,
    rightMarginForSize: rightMarginForSize, parseNumbers: parseNumbers, shapeOf: shapeOf,
    editableZone: editableZone, moveZone: moveZone, resizeRect: resizeRect, resizeCircle: resizeCircle,
    drawRect: drawRect
  });
})
