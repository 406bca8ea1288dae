#ifndef DESIGNER_SESSION_TEXT_CHANGE_H_
#define DESIGNER_SESSION_TEXT_CHANGE_H_

#include <QString>

// TextChange
//
// One change of a text: at `position`, `before` was replaced by `after`. An
// undo step of a field keeps this rather than the field's whole text, so
// that many small steps in a large custom block stay small.
struct TextChange {
  int position = 0;
  QString before;
  QString after;

  bool isEmpty() const { return before == after; }
};

// Replacement
//
// `length` characters at `position` of a text replaced by `text`: what a
// change made in place names, where a TextChange is what it did.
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
TextChange Difference(const QString &before, const QString &after);

// Compose()
//
// One edit doing what `first` then `second` did, given `text`, the text
// after both: the span the two cover, as wide as they were made (what the
// span began or ended with before is not left out), so that undoing it
// selects all the two replaced. Parts of the text between the two edits
// that neither touched are read from `text`.
//
// Example: Compose({0, "", "a"}, {1, "", "b"}, "ab") == {0, "", "ab"};
// Compose({0, "130", "2"}, {1, "", "30"}, "230") == {0, "130", "230"}.
TextChange Compose(const TextChange &first, const TextChange &second, const QString &text);

#endif  // DESIGNER_SESSION_TEXT_CHANGE_H_
