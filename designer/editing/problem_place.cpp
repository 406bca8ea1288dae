#include "designer/editing/problem_place.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace {

// The UTF-16 offset of the `characters`-th character of `text`, counting
// each surrogate pair as one character.
int OffsetOf(const QString &text, int characters) {
  int offset = 0;
  for (int counted = 0; counted < characters && offset < text.size(); ++counted) {
    offset += text.at(offset).isHighSurrogate() && offset + 1 < text.size() ? 2 : 1;
  }
  return offset;
}

}  // namespace

std::optional<ProblemPlace> PlaceOf(const QTextDocument *document, const check::Problem &problem) {
  QTextBlock line = document->findBlockByNumber(problem.line - 1);
  if (!line.isValid()) {
    return std::nullopt;
  }
  if (problem.length <= 0) {
    return ProblemPlace{line.position(), static_cast<int>(line.text().size())};
  }
  // Characters counted to UTF-16 units, across line breaks (one each).
  const int start = line.position() + OffsetOf(line.text(), problem.column - 1);
  int end = start;
  int left = problem.length;
  while (left > 0 && line.isValid()) {
    const QString rest = line.text().mid(end - line.position());
    const int characters = static_cast<int>(rest.toUcs4().size());
    end += OffsetOf(rest, std::min(left, characters));
    left -= std::min(left, characters);
    line = line.next();
    if (left > 0 && line.isValid()) {
      ++end;
      --left;
    }
  }
  return ProblemPlace{start, end - start};
}
