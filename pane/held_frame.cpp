#include "held_frame.h"

#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

namespace {

// How long a held frame waits for the new page at most once it is parsed.
constexpr int kHoldAfterParseMs = 1000;
// How soon after a paint of the view a held frame looks at it.
constexpr int kFrameCheckMs = 30;

// A frame in one colour only: a page that has not painted yet.
bool Blank(const QImage &frame) {
  const QImage pixels = frame.convertToFormat(QImage::Format_RGB32);
  if (pixels.isNull()) {
    return true;
  }
  const QRgb first = pixels.pixel(0, 0);
  for (int y = 0; y < pixels.height(); ++y) {
    const auto *line = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
    for (int x = 0; x < pixels.width(); ++x) {
      if (line[x] != first) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

HeldFrame::HeldFrame(QWebEngineView *view) : QObject(view), view(view) {}

void HeldFrame::make() {
  frame = new QLabel(view);
  frame->setObjectName(QStringLiteral("wb1HeldFrame"));
  frame->setAttribute(Qt::WA_TransparentForMouseEvents);
  limit = new QTimer(this);
  limit->setSingleShot(true);
  limit->setInterval(kHoldAfterParseMs);
  connect(limit, &QTimer::timeout, this, &HeldFrame::release);
  check = new QTimer(this);
  check->setSingleShot(true);
  check->setInterval(kFrameCheckMs);
  connect(check, &QTimer::timeout, this, &HeldFrame::releaseWhenPainted);
}

bool HeldFrame::holding() const { return frame && frame->isVisible(); }

void HeldFrame::hold() {
  QWidget *proxy = view->focusProxy();
  if (!proxy) {
    return;
  }
  if (!frame) {
    make();
  }
  limit->stop();
  if (watchedProxy != proxy) {
    proxy->installEventFilter(this);
    watchedProxy = proxy;
  }
  documentPainted = false;
  view->page()->runJavaScript(
      QStringLiteral("if (typeof searchBoxPane === 'object') searchBoxPane.replaced = true;"),
      QWebEngineScript::ApplicationWorld);
  grabbing = true;
  frame->setPixmap(proxy->grab());
  grabbing = false;
  frame->setGeometry(proxy->geometry());
  frame->show();
  frame->raise();
}

void HeldFrame::loaded(bool ok) {
  // A page may finish loading before its first frame: the paints of the
  // view end the hold, or at last the limit.
  if (!holding()) {
    return;
  }
  if (ok) {
    limit->start();
  } else {
    release();
  }
}

void HeldFrame::release() {
  if (!holding()) {
    return;
  }
  check->stop();
  limit->stop();
  frame->hide();
  frame->clear();
}

// Only once the view shows more than a blank page.
void HeldFrame::releaseWhenPainted() {
  QWidget *proxy = view->focusProxy();
  if (!holding() || !proxy) {
    return;
  }
  grabbing = true;
  const bool blank = Blank(proxy->grab().toImage());
  grabbing = false;
  if (!blank) {
    release();
  }
}

bool HeldFrame::eventFilter(QObject *watched, QEvent *event) {
  if (watched != view->focusProxy() || event->type() != QEvent::Paint || grabbing || !holding()) {
    return false;
  }
  if (documentPainted) {
    // Looked at once this paint is over, and not on every paint: a look
    // makes the view paint again.
    if (!check->isActive()) {
      check->start();
    }
  } else if (!askingDocument) {
    // The old document paints too until the new one replaces it, and the
    // new one's first frames may be blank: only a frame after the new
    // document's own first frame counts.
    askingDocument = true;
    QPointer<HeldFrame> self(this);
    view->page()->runJavaScript(
        QStringLiteral("typeof searchBoxPane === 'object' && !searchBoxPane.replaced && searchBoxPane.painted"),
        QWebEngineScript::ApplicationWorld, [self](const QVariant &painted) {
          if (self) {
            self->askingDocument = false;
            if (painted.toBool()) {
              self->documentPainted = true;
              self->releaseWhenPainted();
            }
          }
        });
  }
  return false;
}
