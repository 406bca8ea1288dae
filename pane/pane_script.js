// The pane's own script, on every page: changes to the preview page made in
// place (the box's fields, a hot zone's map) and the start page's list. It
// runs in a world of its own: the page's scripts cannot see it, and it adds
// nothing to the document by itself. The pane calls it with its input as
// JSON text, never with code made from a page.
'use strict';

self.searchBoxPane = self.searchBoxPane || (function () {
  // The preview page's positioned box, once found in this document.
  var box = null;
  var pane = {};

  // Set once the document has been parsed and a frame of it has been made,
  // so that the pane can stop showing the page this one replaced.
  pane.painted = false;
  document.addEventListener('DOMContentLoaded', function () {
    requestAnimationFrame(function () {
      searchBoxLater(function () {
        pane.painted = true;
      });
    });
  });

  // Tags that the document's parser applies outside the spot where they
  // stand (to the root or the body element), whose scripts would run when
  // parsed here but at another moment in a fresh load, or whose content a
  // parse outside the document may read otherwise.
  var kOutsideEffects = /<\s*(script|html|body|frameset|noscript)[\s\/>]/i;

  // `source` parsed as the document's parser parses it as the last thing
  // in `place`, when it makes one node that ends where the source ends: the
  // node, or null when the source would end elsewhere (a tag it leaves
  // open, or one that closes more than it opened).
  function parseWhole(place, source) {
    if (kOutsideEffects.test(source)) {
      return null;
    }
    var range = document.createRange();
    range.selectNodeContents(place);
    var fragment = range.createContextualFragment(source + '<i></i>');
    var parsed = fragment.firstChild;
    var after = fragment.lastChild;
    if (fragment.childNodes.length !== 2 || parsed.nodeType !== Node.ELEMENT_NODE || after.nodeName !== 'I' ||
        after.attributes.length !== 0 || after.firstChild) {
      return null;
    }
    return parsed;
  }

  // `content` parsed as the document's parser parses the box's content at the
  // box's place, closing tag included: the box's children in a detached div,
  // or null when the content would end elsewhere than at the box's closing
  // tag.
  function parseContent(place, content) {
    var parsed = parseWhole(place, '<div>' + content + '</div>');
    return parsed && parsed.nodeName === 'DIV' && parsed.attributes.length === 0 ? parsed : null;
  }

  // The box whose style and content are as `style` and `content` give them,
  // checked once per document: the last div with that style, normally the
  // last child of the custom block.
  function findBox(style, content) {
    if (box && box.isConnected) {
      return box.getAttribute('style') === style ? box : null;
    }
    box = null;
    var block = document.body && document.body.firstElementChild;
    var candidate = block && block.lastElementChild;
    if (!candidate || candidate.nodeName !== 'DIV' || candidate.getAttribute('style') !== style) {
      var divs = document.querySelectorAll('div[style]');
      candidate = null;
      for (var i = divs.length - 1; i >= 0 && !candidate; --i) {
        if (divs[i].getAttribute('style') === style) {
          candidate = divs[i];
        }
      }
    }
    // The parse of the content in place must give what the document's
    // parser gave, else this place parses differently (an unclosed tag of
    // the custom code around it) and only a fresh load is right.
    if (!candidate || candidate.attributes.length !== 1 || !candidate.parentNode) {
      return null;
    }
    var parsed = parseContent(candidate.parentNode, content);
    if (!parsed || parsed.innerHTML !== candidate.innerHTML) {
      return null;
    }
    box = candidate;
    return box;
  }

  // Changes the box from `shown` to `next`, each {style, content}: true
  // when done, false when only a fresh load can show `next` rightly.
  pane.changeBox = function (json) {
    var change = JSON.parse(json);
    var target = findBox(change.shown.style, change.shown.content);
    if (!target) {
      return false;
    }
    var parsed = parseContent(target.parentNode, change.next.content);
    if (!parsed) {
      return false;
    }
    // Only what differs is replaced: the engine then lays out and paints
    // no more than a script changing that part alone would make it.
    if (target.getAttribute('style') !== change.next.style) {
      target.setAttribute('style', change.next.style);
    }
    var next = Array.prototype.slice.call(parsed.childNodes);
    var old = target.childNodes;
    if (old.length !== next.length) {
      target.replaceChildren.apply(target, next);
      return true;
    }
    for (var i = 0; i < next.length; ++i) {
      if (!old[i].isEqualNode(next[i])) {
        target.replaceChild(next[i], old[i]);
      }
    }
    return true;
  };

  // The one map of the document that its source parses to where it
  // stands: null when none does (the page changed it, or this place parses
  // otherwise) or two alike do.
  function findMap(source) {
    var probe = parseWhole(document.body || document.documentElement, source);
    if (!probe || probe.nodeName !== 'MAP') {
      return null;
    }
    var found = null;
    var maps = document.getElementsByTagName('map');
    for (var i = 0; i < maps.length; ++i) {
      var map = maps[i];
      if (map.getAttribute('name') !== probe.getAttribute('name') || map.getAttribute('id') !== probe.getAttribute('id')) {
        continue;
      }
      var parsed = map.parentNode ? parseWhole(map.parentNode, source) : null;
      if (parsed && parsed.outerHTML === map.outerHTML) {
        if (found) {
          return null;
        }
        found = map;
      }
    }
    return found;
  }

  function attributeNames(element) {
    return Array.prototype.map.call(element.attributes, function (attribute) { return attribute.name; }).join(' ');
  }

  // `target` made equal to `source` changing only what differs: its
  // attributes' values in place, and of its children the run between those
  // alike at either end, element by element where they pair up (so that an
  // area whose coords changed stays the element it was), else replaced.
  function morph(target, source) {
    if (target.nodeName !== source.nodeName || attributeNames(target) !== attributeNames(source)) {
      return false;
    }
    Array.prototype.forEach.call(source.attributes, function (attribute) {
      if (target.getAttribute(attribute.name) !== attribute.value) {
        target.setAttribute(attribute.name, attribute.value);
      }
    });
    var old = Array.prototype.slice.call(target.childNodes);
    var next = Array.prototype.slice.call(source.childNodes);
    var head = 0;
    while (head < old.length && head < next.length && old[head].isEqualNode(next[head])) {
      ++head;
    }
    var tail = 0;
    while (tail < old.length - head && tail < next.length - head &&
           old[old.length - 1 - tail].isEqualNode(next[next.length - 1 - tail])) {
      ++tail;
    }
    var oldRun = old.slice(head, old.length - tail);
    var nextRun = next.slice(head, next.length - tail);
    if (oldRun.length === nextRun.length && oldRun.every(function (node, i) {
      return node.nodeType === Node.ELEMENT_NODE && morph(node, nextRun[i]);
    })) {
      return true;
    }
    var before = tail > 0 ? old[old.length - tail] : null;
    oldRun.forEach(function (node) { node.remove(); });
    nextRun.forEach(function (node) { target.insertBefore(node, before); });
    return true;
  }

  // Changes an image map from `shown` to `next`, each its source from
  // "<map" to "</map>": true when done, false when only a fresh load can
  // show `next` rightly.
  pane.changeZones = function (json) {
    var change = JSON.parse(json);
    var target = findMap(change.shown);
    var next = target ? parseWhole(target.parentNode, change.next) : null;
    if (!next || next.nodeName !== 'MAP') {
      return false;
    }
    var wanted = next.outerHTML;
    if (!morph(target, next)) {
      target.replaceWith(next);
      target = next;
    }
    return target.outerHTML === wanted;
  };

  // The kept designs the start page shows before its "更多…".
  var kShownKept = 5;

  // One design as a list item: its link, what is beside it, and for a kept
  // one its 丢弃.
  function designItem(design) {
    var item = document.createElement('li');
    var link = document.createElement('a');
    link.href = design.address;
    link.textContent = design.name;
    item.appendChild(link);
    if (design.detail) {
      var detail = document.createElement('span');
      detail.className = 'detail';
      detail.textContent = design.detail;
      item.appendChild(detail);
    }
    if (design.discard) {
      var discard = document.createElement('a');
      discard.className = 'discard';
      discard.href = design.discard;
      discard.textContent = '丢弃';
      item.appendChild(discard);
    }
    return item;
  }

  // Fills the list `id` with `designs` and shows its section, `shown` of
  // them at first and the rest behind "更多…".
  function fill(id, designs, shown) {
    var list = document.getElementById(id);
    if (!list) {
      return 0;
    }
    list.textContent = '';
    designs.forEach(function (design, i) {
      var item = designItem(design);
      item.hidden = i >= shown;
      list.appendChild(item);
    });
    if (designs.length > shown) {
      var more = document.createElement('li');
      more.className = 'more';
      var link = document.createElement('a');
      link.className = 'more';
      link.href = '#';
      link.textContent = '更多…（还有 ' + (designs.length - shown) + ' 个）';
      link.addEventListener('click', function (event) {
        event.preventDefault();
        Array.prototype.forEach.call(list.children, function (child) { child.hidden = false; });
        list.removeChild(more);
      });
      more.appendChild(link);
      list.appendChild(more);
    }
    var section = list.parentElement;
    if (section) {
      section.hidden = designs.length === 0;
    }
    return designs.length;
  }

  // Lists the designs the start page offers, {designs: [{name, detail,
  // address, discard}], discardAll}, as text: a file's name or a design's
  // words never become markup. Those with a discard address are kept
  // unsaved and stand apart, newest first, with 丢弃全部 where there are
  // several. Gives how many it listed.
  pane.listDesigns = function (json) {
    var input = JSON.parse(json);
    var kept = input.designs.filter(function (design) { return design.discard; });
    var recent = input.designs.filter(function (design) { return !design.discard; });
    var all = document.getElementById('discardAll');
    if (all) {
      all.href = input.discardAll;
      all.hidden = kept.length < 2;
    }
    return fill('keptDesigns', kept, kShownKept) + fill('designs', recent, recent.length);
  };
  return pane;
})();
