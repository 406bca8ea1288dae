#ifndef DESIGNER_CODE_LARGE_CODE_EDITOR_H_
#define DESIGNER_CODE_LARGE_CODE_EDITOR_H_

#include <QObject>
#include <QPointer>
#include <QRect>

class QAction;
class QWidget;
class TCodeMemo;

// LargeCodeEditor
//
// 大编辑器: the custom code edited over the whole of the window's client
// area, with the menus above it, at a size that shows well over 100
// columns and 25 lines on a 1366 × 768 screen. It is the memo itself,
// moved there and back, so that the text, the undo history, the check's
// marks, the selection, the find bar and every binding of the memo are
// the same in both. F11 or the button at the top of the memo's scroll bar
// goes in and out; the large editor's 返回表单 goes back too. Back in the
// form, the memo has its place, size and place in the tab order again.
class LargeCodeEditor : public QObject {
  Q_OBJECT

 public:
  // `cover` is the widget the large editor covers, the window's client
  // area.
  LargeCodeEditor(TCodeMemo *memo, QWidget *cover, QObject *parent);

  bool isOpen() const { return open; }
  void setOpen(bool open);
  void toggle() { setOpen(!open); }

  // The panel that holds the memo while the large editor is open.
  QWidget *panel() const { return page; }

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  void showAction();

  TCodeMemo *memo;
  QWidget *cover;
  QWidget *page;
  QAction *action;
  bool open = false;
  // Where the memo stands in the form.
  QPointer<QWidget> home;
  QRect homeGeometry;
  QPointer<QWidget> before;  // the widget before it in the tab order
};

#endif  // DESIGNER_CODE_LARGE_CODE_EDITOR_H_
