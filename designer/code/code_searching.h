#ifndef DESIGNER_CODE_CODE_SEARCHING_H_
#define DESIGNER_CODE_CODE_SEARCHING_H_

#include <QObject>
#include <QString>

#include "designer/code/text_search.h"

class CodeFindBar;
class DesignSession;
class QAction;
class QKeySequence;
class TCodeMemo;

// CodeSearching
//
// Find, replace and go to line in the custom code, wherever the memo
// stands (in the form or in the large editor): 查找 (Ctrl+F) and 替换
// (Ctrl+H) open the find bar above the code, 查找下一个 (F3) and 查找上一个
// (Shift+F3) go on from the selection, 转到行 (Ctrl+G) asks for a line. The
// keys work while the memo or its bar has the focus; the actions are also
// in the memo's context menu. Finding selects the place in the memo as the
// pattern is typed; replacing one place and replacing all are each one
// step of the design's undo history, made in place through the session.
class CodeSearching : public QObject {
  Q_OBJECT

 public:
  CodeSearching(DesignSession *session, TCodeMemo *memo, QObject *parent);

  // The find bar, made when it is first opened; nullptr until then.
  CodeFindBar *findBar() const { return bar; }

  void openFind(bool replacing);
  // The next (or previous) place from the selection, selected.
  void findNext(bool backward);
  // Replaces the selection when it is a place of the pattern, then finds
  // the next.
  void replace();
  // Replaces every place as one step; how many.
  int replaceAll();
  // The start of line `line` (1-based) of the code, selected and shown.
  void goToLine(int line);

 private:
  QAction *addAction(const QString &text, const QKeySequence &key, void (*act)(CodeSearching *));
  void askForLine();
  QString pattern() const;
  SearchOptions options() const;
  void patternChanged();
  void select(const TextMatch &match);
  void showCount(const QString &text, const TextMatch &match);
  QString code() const;

  DesignSession *session;
  TCodeMemo *memo;
  CodeFindBar *bar = nullptr;
};

#endif  // DESIGNER_CODE_CODE_SEARCHING_H_
