#ifndef DESIGNER_DESIGN_DROPS_H_
#define DESIGNER_DESIGN_DROPS_H_

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

// DesignDrops
//
// A design file dropped anywhere on `window`, its fields and its pane
// included, handed to `open` once the drop is over (a question it may ask
// must not run inside the drop). Only one local file counts, and only from
// outside the program: an image dragged within the pane's page is not a
// design dropped on the window.
class DesignDrops : public QObject {
  Q_OBJECT

 public:
  DesignDrops(QWidget *window, std::function<void(const QString &)> open);

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  QWidget *window;
  std::function<void(const QString &)> open;
};

#endif  // DESIGNER_DESIGN_DROPS_H_
