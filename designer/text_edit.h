#ifndef DESIGNER_TEXT_EDIT_H_
#define DESIGNER_TEXT_EDIT_H_

#include <QString>

// TextEdit
//
// One change of a text, kept as the least that tells it both ways: at
// `position`, `before` was replaced by `after`. An undo step of a field
// keeps this rather than the field's whole text, so that many small steps
// in a large custom block stay small.
struct TextEdit {
  int position = 0;
  QString before;
  QString after;

  bool isEmpty() const { return before == after; }
};

// Replacement
//
// `length` characters at `position` of a text replaced by `text`: what a
// change made in place names, where a TextEdit is what it did.
struct Replacement {
  int position = 0;
  int length = 0;
  QString text;
};

// Difference()
//
// The edit that turns `before` into `after`: everything between their
// common start and their common end.
//
// Example: Difference("abcd", "abXd") == {2, "c", "X"}.
TextEdit Difference(const QString &before, const QString &after);

// Compose()
//
// One edit doing what `first` then `second` did, given `text`, the text
// after both. Parts of the text between the two edits that neither touched
// are read from `text`.
//
// Example: Compose({0, "", "a"}, {1, "", "b"}, "ab") == {0, "", "ab"}.
TextEdit Compose(const TextEdit &first, const TextEdit &second, const QString &text);

#endif  // DESIGNER_TEXT_EDIT_H_
