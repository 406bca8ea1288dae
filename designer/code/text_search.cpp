/*
 * Searches plain text views and keeps no state. Forward() and Backward() scan in one direction and
 * apply the options; FindInText() adds the wrap round the end, and FindAllInText() repeats the
 * forward scan. MatchesAt() tests one given place by the same rules.
 */
#include "designer/code/text_search.h"

#include <algorithm>

namespace {

bool IsWordCharacter(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

bool IsWholeWord(QStringView text, int position, int length) {
  // The text's ends count as boundaries, and testing for them first keeps both indexes in range.
  return (position == 0 || !IsWordCharacter(text[position - 1])) &&
         (position + length >= text.size() || !IsWordCharacter(text[position + length]));
}

Qt::CaseSensitivity CaseOf(SearchOptions options) {
  return options.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

// The first match at `from` or after, up to the text's end.
int Forward(QStringView text, QStringView pattern, int from, SearchOptions options) {
  // A rejected place moves the scan by one unit, not by the pattern's length: in "ba a a",
  // whole-word "a a" fails at 1 and is found at 3, which overlaps it.
  for (qsizetype at = text.indexOf(pattern, from, CaseOf(options)); at >= 0;
       at = text.indexOf(pattern, at + 1, CaseOf(options))) {
    if (!options.wholeWords || IsWholeWord(text, static_cast<int>(at), static_cast<int>(pattern.size()))) {
      return static_cast<int>(at);
    }
  }
  return -1;
}

// The last match starting before `before`.
int Backward(QStringView text, QStringView pattern, int before, SearchOptions options) {
  // lastIndexOf() counts a negative start from the end, so 0 has to stop the scan instead of
  // becoming -1.
  for (qsizetype at = before > 0 ? text.lastIndexOf(pattern, before - 1, CaseOf(options)) : -1; at >= 0;
       at = at > 0 ? text.lastIndexOf(pattern, at - 1, CaseOf(options)) : -1) {
    if (!options.wholeWords || IsWholeWord(text, static_cast<int>(at), static_cast<int>(pattern.size()))) {
      return static_cast<int>(at);
    }
  }
  return -1;
}

}  // namespace

TextMatch FindInText(QStringView text, QStringView pattern, int from, SearchOptions options, bool backward) {
  if (pattern.isEmpty() || pattern.size() > text.size()) return {};
  from = std::clamp(from, 0, static_cast<int>(text.size()));
  int at = backward ? Backward(text, pattern, from, options) : Forward(text, pattern, from, options);
  if (at < 0) {
    // The second pass covers the whole text, so a single match is found again from its own end:
    // "ab" in "x ab" from 4 gives {2, 2}.
    at = backward ? Backward(text, pattern, static_cast<int>(text.size()), options) : Forward(text, pattern, 0, options);
  }
  return at < 0 ? TextMatch{} : TextMatch{at, static_cast<int>(pattern.size())};
}

QVector<TextMatch> FindAllInText(QStringView text, QStringView pattern, SearchOptions options) {
  QVector<TextMatch> matches;
  // An empty pattern would match without moving the loop on.
  if (pattern.isEmpty()) return matches;
  for (int at = Forward(text, pattern, 0, options); at >= 0;
       at = Forward(text, pattern, at + static_cast<int>(pattern.size()), options)) {
    matches.append({at, static_cast<int>(pattern.size())});
  }
  return matches;
}

bool MatchesAt(QStringView text, QStringView pattern, int position, int length, SearchOptions options) {
  // The bounds are checked before the text is read at `position`.
  return !pattern.isEmpty() && length == pattern.size() && position >= 0 && position + length <= text.size() &&
         text.mid(position, length).compare(pattern, CaseOf(options)) == 0 &&
         (!options.wholeWords || IsWholeWord(text, position, length));
}
