#include "designer/session/text_change.h"

#include <algorithm>

namespace {

TextChange Between(int position, const QString &before, const QString &after) {
  const qsizetype shorter = std::min(before.size(), after.size());
  qsizetype start = 0;
  while (start < shorter && before[start] == after[start]) {
    ++start;
  }
  // A character outside the BMP is changed whole, never half of its pair.
  if (start > 0 && before[start - 1].isHighSurrogate()) {
    --start;
  }
  qsizetype end = 0;
  while (end < shorter - start && before[before.size() - 1 - end] == after[after.size() - 1 - end]) {
    ++end;
  }
  if (end > 0 && before[before.size() - end].isLowSurrogate()) {
    --end;
  }
  return {position + static_cast<int>(start), before.mid(start, before.size() - start - end),
          after.mid(start, after.size() - start - end)};
}

}  // namespace

TextChange Difference(const QString &before, const QString &after) { return Between(0, before, after); }

TextChange Compose(const TextChange &first, const TextChange &second, const QString &text) {
  // The span both edits cover, in the text between them.
  const qsizetype firstEnd = first.position + first.after.size();
  const qsizetype secondEnd = second.position + second.before.size();
  const qsizetype start = std::min<qsizetype>(first.position, second.position);
  const qsizetype end = std::max(firstEnd, secondEnd);
  const qsizetype grown = second.after.size() - second.before.size();

  QString between;
  between.reserve(end - start);
  for (qsizetype at = start; at < end; ++at) {
    if (at >= second.position && at < secondEnd) {
      between += second.before[at - second.position];
    } else if (at >= first.position && at < firstEnd) {
      between += first.after[at - first.position];
    } else {
      between += text[at < second.position ? at : at + grown];
    }
  }
  QString before = between;
  before.replace(first.position - start, first.after.size(), first.before);
  return {static_cast<int>(start), before, text.mid(start, end - start + grown)};
}
