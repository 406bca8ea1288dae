#ifndef DESIGNER_DOUBLE_CLICKS_H_
#define DESIGNER_DOUBLE_CLICKS_H_

#include <QObject>

class QWidget;

// DoubleClicks
//
// A double-click signal for a control that has none of its own (a line
// edit). The double-click is taken: the control does not also select a word.
class DoubleClicks : public QObject {
  Q_OBJECT

 public:
  // The source for `control`, owned by it.
  static DoubleClicks *Of(QWidget *control);

 signals:
  void doubleClicked();

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  explicit DoubleClicks(QWidget *control);
};

#endif  // DESIGNER_DOUBLE_CLICKS_H_
