#ifndef PANE_PAGE_GUARD_H_
#define PANE_PAGE_GUARD_H_

#include <QElapsedTimer>
#include <QObject>
#include <QSet>
#include <QUrl>
#include <QWebEnginePage>

#include <functional>

#include "designer/pane_host/pane_module.h"

class QWebEngineNewWindowRequest;
class QWebEngineView;

// PageGuard
//
// Holds the pages of a view to their own documents. A page asks it before
// it opens a window, shows a dialog or goes elsewhere:
//
// - a new window opens (in the default browser, the page's business) only
//   for a click of the seller's that the page counts as such and that came,
//   Ctrl held, from the window system to the view, where no page reaches;
//   from another page of the window's own, any click of the seller's will do;
// - alert, confirm and prompt never show a dialog;
// - the preview page's main frame goes nowhere but where the window sends
//   it; other pages navigate as browsers do.
//
// What it refuses it tells as a PageEvent, each kind once per page
// (pageStarted() begins the next), as it tells the events the view finds.
//
// Example: after pageStarted(), a page's three alert() calls give one
// DialogRefused with the first text, and its window.open() on load one
// WindowRefused.
class PageGuard : public QObject {
  Q_OBJECT

 public:
  PageGuard(QWebEngineView *view, QUrl previewAddress, std::function<void(const PageEvent &)> report);
  ~PageGuard() override;

  // A page the window asked for starts loading at `address`: told as
  // Started, and each kind may be told again.
  void pageStarted(const QUrl &address);
  // Tells `event` unless one of its kind was told for this page.
  void tell(PageEvent event);

  bool acceptsNavigation(const QUrl &url, QWebEnginePage::NavigationType type, bool isMainFrame);
  bool acceptsNewWindow(const QWebEngineNewWindowRequest &request);
  // A script's alert, confirm or prompt, with its message.
  void dialog(const QString &text);

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  bool showsPreview() const;
  bool clickedJustNow() const;

  QWebEngineView *view;
  QUrl previewAddress;
  std::function<void(const PageEvent &)> report;
  QSet<int> told;             // the kinds told for this page
  QElapsedTimer sinceClick;   // since the seller's last click in the view
  bool clickWithCtrl = false;
};

#endif  // PANE_PAGE_GUARD_H_
