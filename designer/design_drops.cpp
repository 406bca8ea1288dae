#include "designer/design_drops.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

#include <utility>

namespace {

// The one local file a drag from outside the program carries, or an empty
// name.
QString DroppedFile(const QDropEvent *event) {
  const QMimeData *data = event->mimeData();
  if (event->source() || !data || !data->hasUrls() || data->urls().size() != 1 ||
      !data->urls().first().isLocalFile()) {
    return QString();
  }
  return data->urls().first().toLocalFile();
}

}  // namespace

DesignDrops::DesignDrops(QWidget *window, std::function<void(const QString &)> open)
    : QObject(window), window(window), open(std::move(open)) {
  window->setAcceptDrops(true);
  // The fields and the pane take drops of their own before the window
  // would see them.
  QCoreApplication::instance()->installEventFilter(this);
}

bool DesignDrops::eventFilter(QObject *watched, QEvent *event) {
  const QEvent::Type type = event->type();
  if ((type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) || !watched->isWidgetType() ||
      (watched != window && !window->isAncestorOf(static_cast<QWidget *>(watched)))) {
    return false;
  }
  auto *drop = static_cast<QDropEvent *>(event);
  const QString path = DroppedFile(drop);
  if (path.isEmpty()) {
    return false;
  }
  drop->acceptProposedAction();
  if (type == QEvent::Drop) {
    QMetaObject::invokeMethod(this, [this, path] { open(path); }, Qt::QueuedConnection);
  }
  return true;
}
