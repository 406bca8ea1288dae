#include "page_guard.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineView>

#include <utility>

namespace {

// How long after the seller's click a page's request still counts as asked
// for by it: the engine passes the click to the page, and the page's request
// back, in a few milliseconds.
constexpr int kClickMs = 1000;

// A message cut to its first line, short enough for the strip.
QString OneLine(const QString &text) {
  constexpr int kLongest = 60;
  QString line = text.section(QLatin1Char('\n'), 0, 0).simplified();
  if (line.size() > kLongest) {
    line = line.left(kLongest - 1) + QChar(0x2026);
  }
  return line;
}

}  // namespace

PageGuard::PageGuard(QWebEngineView *view, QUrl previewAddress, std::function<void(const PageEvent &)> report)
    : QObject(view), view(view), previewAddress(std::move(previewAddress)), report(std::move(report)) {
  // The view's render widget is made anew with its page process: the
  // application's events are where each of its clicks passes.
  qApp->installEventFilter(this);
}

PageGuard::~PageGuard() { qApp->removeEventFilter(this); }

void PageGuard::pageStarted(const QUrl &address) {
  told.clear();
  PageEvent started;
  started.address = address;
  tell(started);
}

void PageGuard::tell(PageEvent event) {
  if (told.contains(static_cast<int>(event.kind))) {
    return;
  }
  told.insert(static_cast<int>(event.kind));
  if (report) {
    report(event);
  }
}

bool PageGuard::showsPreview() const { return view->url() == previewAddress; }

bool PageGuard::clickedJustNow() const { return sinceClick.isValid() && sinceClick.elapsed() < kClickMs; }

// The window loads its pages by address, as one types an address; any other
// way the preview's main frame would go (a link, a form, a script, a meta
// refresh, a reload or the history) is the page's own.
bool PageGuard::acceptsNavigation(const QUrl &url, QWebEnginePage::NavigationType type, bool isMainFrame) {
  if (!isMainFrame || !showsPreview() || type == QWebEnginePage::NavigationTypeTyped) {
    return true;
  }
  if (url.adjusted(QUrl::RemoveFragment) != previewAddress) {
    PageEvent refused;
    refused.kind = PageEvent::Kind::NavigationRefused;
    refused.address = url;
    refused.clicked = clickedJustNow() && !clickWithCtrl;
    tell(refused);
  }
  return false;
}

bool PageGuard::acceptsNewWindow(const QWebEngineNewWindowRequest &request) {
  const bool clicked = request.isUserInitiated() && clickedJustNow();
  if (clicked && (clickWithCtrl || !showsPreview())) {
    return true;
  }
  PageEvent refused;
  refused.kind = PageEvent::Kind::WindowRefused;
  refused.address = request.requestedUrl();
  refused.clicked = clicked;
  tell(refused);
  return false;
}

void PageGuard::dialog(const QString &text) {
  PageEvent refused;
  refused.kind = PageEvent::Kind::DialogRefused;
  refused.text = OneLine(text);
  tell(refused);
}

bool PageGuard::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::MouseButtonRelease && watched->isWidgetType() &&
      view->isAncestorOf(static_cast<QWidget *>(watched))) {
    sinceClick.start();
    clickWithCtrl = static_cast<QMouseEvent *>(event)->modifiers().testFlag(Qt::ControlModifier);
  }
  return false;
}
