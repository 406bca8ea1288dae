#ifndef DESIGNER_CODE_FIND_BAR_H_
#define DESIGNER_CODE_FIND_BAR_H_

#include <QWidget>

#include "designer/code/text_search.h"

class QLabel;
class QLineEdit;
class QToolButton;

// CodeFindBar
//
// The bar above the custom code that finds and replaces in it: what to
// find, with 区分大小写 and 全字匹配, the previous and the next place,
// and in its second row what to put there, 替换 and 全部替换. It only asks:
// CodeSearching does the finding. Enter finds the next place, Shift+Enter
// the previous, Esc closes the bar and gives the code its focus back.
class CodeFindBar : public QWidget {
  Q_OBJECT

 public:
  explicit CodeFindBar(QWidget *parent = nullptr);

  // Shows the bar, its second row only for replacing, the pattern chosen to
  // type over.
  void open(bool replacing, const QString &pattern);

  QString pattern() const;
  QString replacement() const;
  SearchOptions options() const;
  // Says how the last search went: the place of the match among all (1-based),
  // or none found for a pattern that is not empty.
  void showFound(int index, int count);
  void showReplaced(int count);

 signals:
  void patternChanged();
  void findRequested(bool backward);
  void replaceRequested();
  void replaceAllRequested();
  void closed();

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  QLineEdit *findText;
  QLineEdit *replaceText;
  QToolButton *caseButton;
  QToolButton *wordButton;
  QLabel *status;
  QWidget *replaceRow;
};

#endif  // DESIGNER_CODE_FIND_BAR_H_
