#include "designer/code/code_highlighting.h"

#include <QColor>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>
#include <string>
#include <utility>

namespace {

constexpr std::size_t kReadAtOnce = 1 << 20;  // characters

// The document's characters from `from` to `to` as bytes the design
// library reads alike: ASCII as it is, a block break as a line feed,
// anything else one byte that no delimiter has. `to` may count the last
// block break, which no cursor selects.
std::string Characters(QTextDocument *document, int from, int to) {
  const int last = document->characterCount() - 1;
  QString text;
  if (from == 0 && to >= last) {
    text = document->toRawText();
  } else if (from < std::min(to, last)) {
    QTextCursor cursor(document);
    cursor.setPosition(from);
    cursor.setPosition(std::min(to, last), QTextCursor::KeepAnchor);
    text = cursor.selectedText();
  }
  const bool lastBreak = to > last;
  std::string bytes(static_cast<std::size_t>(text.size()) + (lastBreak ? 1 : 0), '\n');
  const char16_t *units = reinterpret_cast<const char16_t *>(text.constData());
  char *out = bytes.data();
  for (qsizetype i = 0; i < text.size(); ++i) {
    out[i] = units[i] < 0x80 ? static_cast<char>(units[i]) : '\x80';
  }
  for (qsizetype at = text.indexOf(QChar::ParagraphSeparator); at >= 0;
       at = text.indexOf(QChar::ParagraphSeparator, at + 1)) {
    out[at] = '\n';
  }
  return bytes;
}

}  // namespace

CodeHighlighting::CodeHighlighting(QTextDocument *document)
    : QObject(document), document(document), coloring(Characters(document, 0, document->characterCount())) {
  length = coloring.text().size();
  connect(document, &QTextDocument::contentsChange, this, &CodeHighlighting::changed);
}

QTextCharFormat CodeHighlighting::FormatOf(design::CodeKind kind) {
  // Colours only: a weight or a slant would move the memo's line breaks as
  // the colours come and go.
  static const QColor kColours[] = {
      QColor(0x1c, 0x3f, 0xa8),  // Tag: blue
      QColor(0x9c, 0x44, 0x00),  // AttributeName: brown
      QColor(0x1f, 0x7a, 0x1f),  // AttributeValue: green
      QColor(0x6f, 0x6f, 0x6f),  // Comment: grey
      QColor(0x8e, 0x24, 0xaa),  // Reference: purple
  };
  QTextCharFormat format;
  format.setForeground(kColours[static_cast<int>(kind)]);
  return format;
}

void CodeHighlighting::setOn(bool turnedOn) {
  on = turnedOn;
  if (on) return;
  for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next()) {
    if (!block.layout()->formats().isEmpty() && block.layout()->preeditAreaText().isEmpty()) {
      block.layout()->clearFormats();
      document->markContentsDirty(block.position(), block.length());
    }
  }
}

void CodeHighlighting::changed(int position, int removed, int added) {
  const std::size_t before = length;
  length = static_cast<std::size_t>(document->characterCount());
  if (position < 0 || removed < 0 || added < 0 || static_cast<std::size_t>(position) + removed > before ||
      before - removed + added != length) {
    // A report that does not add up: everything is read again.
    same = 0;
    sameEnd = 0;
  } else {
    const std::size_t start = static_cast<std::size_t>(position);
    const std::size_t end = before - start - static_cast<std::size_t>(removed);
    same = pending ? std::min(same, start) : start;
    sameEnd = pending ? std::min(sameEnd, end) : end;
  }
  pending = true;
}

void CodeHighlighting::catchUp() {
  if (!pending) return;
  pending = false;
  const std::size_t known = coloring.text().size();
  std::string read = Characters(document, static_cast<int>(same), static_cast<int>(length - sameEnd));
  if (same == 0 && sameEnd == 0) {
    coloring = design::CodeColoring(std::move(read));
  } else {
    coloring.replace(same, known - sameEnd - same, read);
  }
}

void CodeHighlighting::colour(const QTextBlock &first, const QTextBlock &last) {
  if (!on || !first.isValid() || !last.isValid()) return;
  if (pending && length - sameEnd - same > kReadAtOnce) {
    if (!readingSoon) {
      readingSoon = true;
      QTimer::singleShot(0, this, [this] {
        readingSoon = false;
        catchUp();
        emit ready();
      });
    }
    return;
  }
  catchUp();
  const design::CodeColoring::Range spans =
      coloring.spans(static_cast<std::size_t>(first.position()), static_cast<std::size_t>(last.position() + last.length()));
  const design::CodeSpan *span = spans.begin;
  for (QTextBlock block = first; block.isValid(); block = block.next()) {
    const std::size_t start = static_cast<std::size_t>(block.position());
    const std::size_t end = start + static_cast<std::size_t>(block.length()) - 1;
    while (span != spans.end && span->end() <= start) ++span;
    QList<QTextLayout::FormatRange> ranges;
    for (const design::CodeSpan *s = span; s != spans.end && s->offset < end; ++s) {
      const std::size_t from = std::max<std::size_t>(s->offset, start);
      const std::size_t to = std::min(s->end(), end);
      if (to > from) ranges.append({static_cast<int>(from - start), static_cast<int>(to - from), FormatOf(s->kind)});
    }
    QTextLayout *layout = block.layout();
    // What an input method is composing keeps its own formats.
    const int preedit = layout->preeditAreaPosition();
    const int preeditLength = static_cast<int>(layout->preeditAreaText().size());
    if (preeditLength > 0) {
      for (const QTextLayout::FormatRange &range : layout->formats()) {
        if (range.start >= preedit && range.start + range.length <= preedit + preeditLength) ranges.append(range);
      }
    }
    if (layout->formats() != ranges) {
      layout->setFormats(ranges);
      document->markContentsDirty(block.position(), block.length());
    }
    if (block == last) break;
  }
}
