// The pane's watch over the document, in the pane's own script world: the
// pane asks it how the document stands, and a document that does not answer
// is busy. It adds nothing to the document.
'use strict';

self.searchBoxWatch = self.searchBoxWatch || (function () {
  // Attributes that hold an address a click or a load would run as a script.
  var kAddresses = ['href', 'src', 'action', 'formaction', 'data', 'xlink:href'];
  var holdsScripts = null;

  function isScriptAddress(value) {
    try {
      return new URL(value, document.baseURI).protocol === 'javascript:';
    } catch (e) {
      return false;
    }
  }

  // Whether the page would run scripts of its own: a script element, an
  // event handler attribute or a javascript: address, as the page is built.
  function findScripts() {
    if (document.getElementsByTagName('script').length > 0) {
      return true;
    }
    var all = document.getElementsByTagName('*');
    for (var i = 0; i < all.length; ++i) {
      var attributes = all[i].attributes;
      for (var j = 0; j < attributes.length; ++j) {
        var name = attributes[j].name.toLowerCase();
        if ((name.lastIndexOf('on', 0) === 0 && name in all[i]) ||
            (kAddresses.indexOf(name) >= 0 && isScriptAddress(attributes[j].value))) {
          return true;
        }
      }
    }
    return false;
  }

  // [the pane's number of this document's load, whether it is parsed,
  // whether it holds scripts of its own (once parsed)].
  function answer() {
    var parsed = document.readyState !== 'loading';
    if (parsed && holdsScripts === null) {
      holdsScripts = findScripts();
    }
    return [self.searchBoxLoad || 0, parsed, holdsScripts === true];
  }

  return {answer: answer};
})();
