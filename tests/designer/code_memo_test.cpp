// The custom code's memo as a code view, on its own: colours, the line
// numbers, the underlined problems, tabs, and input methods.
#include <QApplication>
#include <QHelpEvent>
#include <QInputMethodEvent>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolTip>

#include "designer/code/code_highlighting.h"
#include "designer/code/code_memo.h"

namespace {

// The memo's text with each coloured part in brackets, its kind's letter
// first (T a tag's own characters, N an attribute name, V a value, C a
// comment, R a reference), lines joined by "\n": what the seller sees.
QString Colours(const TCodeMemo &memo) {
  static const char kLetters[] = {'T', 'N', 'V', 'C', 'R'};
  QStringList lines;
  for (QTextBlock block = memo.document()->firstBlock(); block.isValid(); block = block.next()) {
    const QString text = block.text();
    QString line;
    int at = 0;
    for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
      char letter = '?';
      for (int kind = 0; kind < 5; ++kind) {
        if (range.format == CodeHighlighting::FormatOf(static_cast<design::CodeKind>(kind))) letter = kLetters[kind];
      }
      line += text.mid(at, range.start - at) + QLatin1Char('[') + QLatin1Char(letter) + QLatin1Char(':') +
              text.mid(range.start, range.length) + QLatin1Char(']');
      at = range.start + range.length;
    }
    lines << line + text.mid(at);
  }
  return lines.join(QLatin1Char('\n'));
}

struct ShownMemo {
  ShownMemo() {
    memo.resize(321, 257);
    memo.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&memo));
  }
  void show(const QString &text) {
    memo.setPlainText(text);
    memo.viewport()->repaint();
  }
  TCodeMemo memo;
};

// The point in the viewport over the middle of the character at `position`.
QPoint Over(const TCodeMemo &memo, int position) {
  QTextCursor at(memo.document());
  at.setPosition(position);
  const QRect before = memo.cursorRect(at);
  at.setPosition(position + 1);
  return QPoint((before.left() + memo.cursorRect(at).left()) / 2, before.center().y());
}

}  // namespace

class CodeMemoTest : public QObject {
  Q_OBJECT

 private slots:
  void coloursTheCode_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("colours");
    QTest::newRow("tag") << QStringLiteral("<a href='x' target=_blank>店铺</a>")
                         << QStringLiteral("[T:<a ][N:href][T:=][V:'x'][T: ][N:target][T:=][V:_blank][T:>]店铺[T:</a>]");
    QTest::newRow("crlf") << QStringLiteral("<img\r\nsrc=\"a.jpg\">\r\n<p>中文&amp;字</p>\r\n")
                          << QStringLiteral("[T:<img]\n[N:src][T:=][V:\"a.jpg\"][T:>]\n[T:<p>]中文[R:&amp;]字[T:</p>]\n");
    QTest::newRow("comment") << QStringLiteral("<!-- 切片 -->\n<b>")
                             << QStringLiteral("[C:<!-- 切片 -->]\n[T:<b>]");
    QTest::newRow("unclosed comment") << QStringLiteral("<p><!-- a\n<b>\nc")
                                      << QStringLiteral("[T:<p>][C:<!-- a]\n[C:<b>]\n[C:c]");
    QTest::newRow("unclosed tag") << QStringLiteral("<div>\n<img src=\"a\nb") << QStringLiteral("[T:<div>]\n[T:<img ][N:src][T:=][V:\"a]\n[V:b]");
    QTest::newRow("script") << QStringLiteral("<script>a<b&amp;</script>") << QStringLiteral("[T:<script>]a<b&amp;[T:</script>]");
    QTest::newRow("reference in a value") << QStringLiteral("<a title=\"&#20013;文\">")
                                          << QStringLiteral("[T:<a ][N:title][T:=][V:\"][R:&#20013;][V:文\"][T:>]");
  }

  void coloursTheCode() {
    QFETCH(QString, text);
    QFETCH(QString, colours);
    ShownMemo shown;
    shown.show(text);
    QCOMPARE(Colours(shown.memo), colours);
    // The colours change no character.
    QCOMPARE(shown.memo.toPlainText(), QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
  }

  // Each keystroke colours what it changes: a quote opened turns the rest of
  // the tag into its value; closed, the tag is as before.
  void coloursFollowTyping() {
    ShownMemo shown;
    shown.memo.setFocus();
    shown.show(QStringLiteral("<a title=x href=y>"));
    QTextCursor cursor = shown.memo.textCursor();
    cursor.setPosition(9);
    shown.memo.setTextCursor(cursor);
    QTest::keyClick(&shown.memo, Qt::Key_QuoteDbl);
    shown.memo.viewport()->repaint();
    QCOMPARE(Colours(shown.memo), QStringLiteral("[T:<a ][N:title][T:=][V:\"x href=y>]"));
    QTest::keyClick(&shown.memo, Qt::Key_Backspace);
    shown.memo.viewport()->repaint();
    QCOMPARE(Colours(shown.memo), QStringLiteral("[T:<a ][N:title][T:=][V:x][T: ][N:href][T:=][V:y][T:>]"));
  }

  // A large block is coloured as far as it is shown, right after the frame
  // that first shows it: the lines below are coloured once scrolled to.
  void colouresWhatIsShownOfALargeBlock() {
    QString block;
    while (block.size() < 1024 * 1024) block += QStringLiteral("<area shape=\"rect\" coords=\"0,0,60,150\" href=\"https://a.example.com/\">\n");
    ShownMemo shown;
    shown.show(block);
    const QTextBlock first = shown.memo.document()->firstBlock();
    const QTextBlock last = shown.memo.document()->lastBlock().previous();
    QVERIFY(first.layout()->formats().isEmpty());
    QTRY_VERIFY(!first.layout()->formats().isEmpty());
    QVERIFY(last.layout()->formats().isEmpty());
    // The gutter widens for five digits, after that first frame.
    QTRY_COMPARE(shown.memo.viewport()->x(), shown.memo.contentsRect().x() + shown.memo.gutterWidth());
    QVERIFY(shown.memo.gutterWidth() >= 5 * shown.memo.fontMetrics().horizontalAdvance(QLatin1Char('9')));
    shown.memo.verticalScrollBar()->setValue(shown.memo.verticalScrollBar()->maximum());
    shown.memo.viewport()->repaint();
    QCOMPARE(last.layout()->formats().size(), 13);
    // A keystroke there is coloured in its own frame: "<area " becomes the
    // end tag "</area ".
    QCOMPARE(last.layout()->formats().first().length, 6);
    QTextCursor cursor(last);
    cursor.setPosition(last.position() + 1);
    cursor.insertText(QStringLiteral("/"));
    shown.memo.viewport()->repaint();
    QCOMPARE(last.layout()->formats().first().length, 7);
  }

  // The numbers are those of the code's lines: a line wrapped over several
  // rows has one number, the next line the next one below all of them.
  void numbersTheCodesLines() {
    ShownMemo shown;
    shown.show(QStringLiteral("<p>") + QString(300, QLatin1Char('x')) + QStringLiteral("</p>\nb\n\nc"));
    const QVector<TCodeMemo::GutterLine> lines = shown.memo.gutterLines();
    QCOMPARE(lines.size(), 4);
    const int row = shown.memo.fontMetrics().lineSpacing();
    QCOMPARE(lines[0].number, 1);
    QVERIFY2(lines[0].height >= 3 * row, qPrintable(QString::number(lines[0].height)));
    for (int i = 1; i < lines.size(); ++i) {
      QCOMPARE(lines[i].number, i + 1);
      QCOMPARE(lines[i].top, lines[i - 1].top + lines[i - 1].height);
    }
    // The gutter takes its width from the text, which still wraps at the
    // memo's width without a sideways scroll.
    QVERIFY(shown.memo.gutterWidth() > 0);
    QCOMPARE(shown.memo.viewport()->x(), shown.memo.contentsRect().x() + shown.memo.gutterWidth());
    QCOMPARE(shown.memo.horizontalScrollBar()->maximum(), 0);
  }

  // Marks follow the text they are on: an edit before moves them, one
  // after leaves them, one inside widens them.
  void marksFollowEdits() {
    ShownMemo shown;
    shown.show(QStringLiteral("<img src=\"a.jpg\">\n<p>"));
    shown.memo.setMarks({{10, 5, CodeMark::Level::Error, QStringLiteral("本地图片")},
                         {17, 1, CodeMark::Level::Warning, QStringLiteral("段落")}});
    QTextCursor cursor(shown.memo.document());
    cursor.setPosition(0);
    cursor.insertText(QStringLiteral("中\n"));
    QCOMPARE(shown.memo.marks().at(0).position, 12);
    QCOMPARE(shown.memo.marks().at(0).length, 5);
    cursor.setPosition(shown.memo.document()->characterCount() - 1);
    cursor.insertText(QStringLiteral("x"));
    QCOMPARE(shown.memo.marks().at(0).position, 12);
    cursor.setPosition(13);
    cursor.insertText(QStringLiteral("bc"));
    QCOMPARE(shown.memo.marks().at(0).length, 7);
    QCOMPARE(shown.memo.document()->toPlainText().mid(12, 7), QStringLiteral("abc.jpg"));
    QCOMPARE(shown.memo.marks().at(1).position, 21);
    // Errors and warnings are underlined in colours of their own.
    const QList<QTextEdit::ExtraSelection> underlines = shown.memo.extraSelections();
    QCOMPARE(underlines.size(), 2);
    QCOMPARE(underlines[0].format.underlineStyle(), QTextCharFormat::WaveUnderline);
    QVERIFY(underlines[0].format.underlineColor() != underlines[1].format.underlineColor());
  }

  void aMarksMessageIsItsTooltip() {
    ShownMemo shown;
    shown.show(QStringLiteral("<img src=\"a.jpg\">"));
    shown.memo.setMarks({{10, 5, CodeMark::Level::Error, QStringLiteral("图片在你电脑上")}});
    QHelpEvent on(QEvent::ToolTip, Over(shown.memo, 12), shown.memo.viewport()->mapToGlobal(Over(shown.memo, 12)));
    QApplication::sendEvent(shown.memo.viewport(), &on);
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("图片在你电脑上"));
    QHelpEvent off(QEvent::ToolTip, Over(shown.memo, 2), shown.memo.viewport()->mapToGlobal(Over(shown.memo, 2)));
    QApplication::sendEvent(shown.memo.viewport(), &off);
    QTRY_VERIFY(!QToolTip::isVisible());
  }

  void aTabIsFourSpacesWide() {
    ShownMemo shown;
    shown.show(QStringLiteral("\tx\n    x"));
    QTextCursor tab(shown.memo.document());
    tab.setPosition(1);
    QTextCursor spaces(shown.memo.document());
    spaces.setPosition(7);
    QCOMPARE(shown.memo.cursorRect(tab).left(), shown.memo.cursorRect(spaces).left());
  }

  // What an input method is composing keeps its own look over the colours,
  // and what it commits is typed as it is.
  void inputMethodsComposeOverTheColours() {
    ShownMemo shown;
    shown.memo.setFocus();
    shown.show(QStringLiteral("<p></p>"));
    QTextCursor cursor = shown.memo.textCursor();
    cursor.setPosition(3);
    shown.memo.setTextCursor(cursor);
    QTextCharFormat composing;
    composing.setUnderlineStyle(QTextCharFormat::DashUnderline);
    QInputMethodEvent preedit(QStringLiteral("zhongwen"),
                              {QInputMethodEvent::Attribute(QInputMethodEvent::TextFormat, 0, 8, composing)});
    QApplication::sendEvent(&shown.memo, &preedit);
    shown.memo.viewport()->repaint();
    const QTextLayout *layout = shown.memo.document()->firstBlock().layout();
    QCOMPARE(layout->preeditAreaText(), QStringLiteral("zhongwen"));
    const QList<QTextLayout::FormatRange> formats = layout->formats();
    QVERIFY(std::any_of(formats.begin(), formats.end(), [](const QTextLayout::FormatRange &range) {
      return range.format.underlineStyle() == QTextCharFormat::DashUnderline;
    }));
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("中文"));
    QApplication::sendEvent(&shown.memo, &commit);
    shown.memo.viewport()->repaint();
    QCOMPARE(shown.memo.toPlainText(), QStringLiteral("<p>中文</p>"));
    QCOMPARE(Colours(shown.memo), QStringLiteral("[T:<p>]中文[T:</p>]"));
  }

  // The plain memo, the code view's baseline: no colours, gutter or marks.
  void thePlainMemoHasNoneOfIt() {
    ShownMemo shown;
    shown.memo.setCodeView(false);
    shown.show(QStringLiteral("<p>a</p>"));
    shown.memo.setMarks({{0, 3, CodeMark::Level::Error, QStringLiteral("x")}});
    QCOMPARE(Colours(shown.memo), QStringLiteral("<p>a</p>"));
    QCOMPARE(shown.memo.viewport()->x(), shown.memo.contentsRect().x());
    QVERIFY(shown.memo.extraSelections().isEmpty());
  }
};

QTEST_MAIN(CodeMemoTest)
#include "code_memo_test.moc"
