#ifndef DESIGNER_CODE_CODE_MEMO_H_
#define DESIGNER_CODE_CODE_MEMO_H_

#include <QList>
#include <QPlainTextEdit>
#include <QString>
#include <QTextCursor>
#include <QVector>

class CodeHighlighting;
class QAction;

// CodeMark
//
// A problem the code check found, marked in the code where it is: a range
// of the memo's text, its weight and what the check says of it.
struct CodeMark {
  enum class Level { Error, Warning, Note };
  int position = 0;
  int length = 0;
  Level level = Level::Error;
  QString message;
};

// TCodeMemo
//
// 自定义代码: the memo of the custom code as a code view. It stays the
// plain text edit the form specifies, with every binding of one (its
// document, cursor, wrapping, keys, input methods) and adds what reading
// code needs: the HTML in colours (CodeHighlighting), the numbers of the
// code's lines in a narrow gutter on the left (a wrapped line keeps one
// number), the check's problems underlined where they are (errors red,
// warnings orange, notes grey) with their message as a tooltip, and tabs
// four spaces wide. The underlines follow the text through edits until
// they are set again. A bar (the find bar) can stand above the text, and
// an action can show as a small button at the top of the scroll bar.
class TCodeMemo : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit TCodeMemo(QWidget *parent = nullptr);
  ~TCodeMemo() override;

  // The code view's additions on (the default), or the plain memo alone:
  // no colours, gutter or underlines, as a baseline to measure against.
  void setCodeView(bool on);
  bool isCodeView() const { return codeView; }

  void setMarks(const QVector<CodeMark> &marks);
  // The marks where they now stand after the edits since they were set.
  QVector<CodeMark> marks() const;

  // `bar` stands above the text, the width of the memo, while it is
  // visible. Not owned; it becomes the memo's child.
  void setTopBar(QWidget *bar);
  // `action` as a small button at the top of the vertical scroll bar.
  void addScrollBarAction(QAction *action);

  // The line numbers the gutter shows: each visible line of the code with
  // the top of its first row and its height, in the viewport's pixels.
  struct GutterLine {
    int number = 0;
    int top = 0;
    int height = 0;
  };
  QVector<GutterLine> gutterLines() const;
  int gutterWidth() const;

 protected:
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void changeEvent(QEvent *event) override;
  bool viewportEvent(QEvent *event) override;
  void contextMenuEvent(QContextMenuEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  class Gutter;
  void paintGutter(QPaintEvent *event);
  void updateMargins();
  void updateTabs();
  void showMarks();

  CodeHighlighting *highlighting = nullptr;
  Gutter *gutter = nullptr;
  QWidget *topBar = nullptr;
  bool codeView = true;
  bool marginsDue = false;  // the gutter's width is to follow the line count after this frame
  struct Held {
    QTextCursor range;
    CodeMark::Level level;
    QString message;
  };
  QList<Held> held;  // the marks, their cursors following the text
};

#endif  // DESIGNER_CODE_CODE_MEMO_H_
