#ifndef DESIGNER_CODE_CODE_HIGHLIGHTING_H_
#define DESIGNER_CODE_CODE_HIGHLIGHTING_H_

#include <QObject>
#include <QTextCharFormat>
#include <QTextBlock>

#include <cstddef>

#include "design/code_spans.h"

class QTextDocument;

// CodeHighlighting
//
// The custom code's colours in a plain text document: tags, attribute
// names, values, comments and character references, read by the design
// library (design::CodeColoring) over the document's text. Only blocks
// about to be shown get their colours, when the view asks (colour()), so
// that showing a large block costs what its first screen costs; a change
// is only noted as it comes, and read when the next blocks are coloured.
// A change of more than a mebibyte (a large block pasted or opened) is
// read right after the frame that first shows it, which then comes as
// fast as the plain memo's; ready() asks for the frame with the colours.
// Colours are given as the layout's additional formats, as Qt's own
// highlighter gives them, without touching an input method's text being
// composed; nothing changes the document's text or its undo history.
class CodeHighlighting : public QObject {
  Q_OBJECT

 public:
  explicit CodeHighlighting(QTextDocument *document);

  // Colours on (the default) or off: off leaves every block without any.
  void setOn(bool on);
  bool isOn() const { return on; }

  // Gives the blocks from `first` to `last` the colours of their code.
  void colour(const QTextBlock &first, const QTextBlock &last);

  // The format of a kind of code, readable on the memo's white.
  static QTextCharFormat FormatOf(design::CodeKind kind);

 signals:
  // A large change has been read: the blocks shown can have their colours.
  void ready();

 private:
  void changed(int position, int removed, int added);
  void catchUp();

  QTextDocument *document;
  design::CodeColoring coloring;  // over the document's characters, the last block break included
  bool on = true;
  // Since the document was last read, it differs from coloring.text()
  // only after its first `same` characters and before its last `sameEnd`.
  bool pending = false;
  bool readingSoon = false;  // a large change is read once the frame is out
  std::size_t same = 0;
  std::size_t sameEnd = 0;
  std::size_t length = 0;  // the document's characters as they stand
};

#endif  // DESIGNER_CODE_CODE_HIGHLIGHTING_H_
