#include "designer/double_clicks.h"

#include <QEvent>
#include <QWidget>

DoubleClicks *DoubleClicks::Of(QWidget *control) { return new DoubleClicks(control); }

DoubleClicks::DoubleClicks(QWidget *control) : QObject(control) { control->installEventFilter(this); }

bool DoubleClicks::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::MouseButtonDblClick) {
    emit doubleClicked();
    return true;
  }
  return QObject::eventFilter(watched, event);
}
