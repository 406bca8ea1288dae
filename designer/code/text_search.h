#ifndef DESIGNER_CODE_TEXT_SEARCH_H_
#define DESIGNER_CODE_TEXT_SEARCH_H_

#include <QStringView>
#include <QVector>

// SearchOptions, TextMatch
//
// How a pattern is looked for in the custom code, and a place it is found
// at: `length` UTF-16 units from `position` of the text.
struct SearchOptions {
  bool caseSensitive = false;
  bool wholeWords = false;  // not right after or before a letter, a digit or "_"
};

struct TextMatch {
  int position = -1;
  int length = 0;
  bool found() const { return position >= 0; }
  bool operator==(const TextMatch &other) const { return position == other.position && length == other.length; }
};

// FindInText()
//
// The next place of `pattern` in `text`: forward, the first starting at
// `from` or after; backward, the last starting before `from`; either way
// going round the text's end when there is none. Nothing for an empty
// pattern or none found. Case is compared as Qt folds it; a whole word is
// a match with no letter, digit or "_" on either side.
//
// Example: FindInText("a Ab ab", "ab", 0, {}, false) == {2, 2};
// with wholeWords from 3, {5, 2}; backward from 2, {5, 2}.
TextMatch FindInText(QStringView text, QStringView pattern, int from, SearchOptions options, bool backward);

// FindAllInText()
//
// Every place of `pattern` in `text`, in order, none overlapping the one
// before: what replacing all replaces.
//
// Example: FindAllInText("aaaa", "aa", {}) gives {0, 2} and {2, 2}.
QVector<TextMatch> FindAllInText(QStringView text, QStringView pattern, SearchOptions options);

// MatchesAt()
//
// Whether `pattern` is found at exactly `position`, `length` of `text`, as
// FindInText() finds it: what the selection must be for replacing it.
bool MatchesAt(QStringView text, QStringView pattern, int position, int length, SearchOptions options);

#endif  // DESIGNER_CODE_TEXT_SEARCH_H_
