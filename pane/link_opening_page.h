#ifndef PANE_LINK_OPENING_PAGE_H_
#define PANE_LINK_OPENING_PAGE_H_

#include <QUrl>
#include <QWebEnginePage>

#include <functional>

class PageGuard;

// LinkOpeningPage
//
// The pane's page. A link or a form that opens a new window (the hot words
// and the search form do, with target="_blank") opens its web address in the
// user's default browser instead, when `guard` lets it; a search form's
// fields go into that address's query, since the browser is given an
// address, not a form. Navigation inside the pane is as `guard` allows,
// dialogs are never shown, and nothing is added to the pages it loads.
//
// A link of the start page at `startPage` to StartDesignAddress(n) asks the
// window to open design n through `open`, one to StartDiscardAddress(n) to
// discard it through `discard` (n -1: all that can be); from any other page,
// or not clicked in the page itself, it goes nowhere.
class LinkOpeningPage : public QWebEnginePage {
  Q_OBJECT

 public:
  LinkOpeningPage(QWebEngineProfile *profile, QObject *parent, const QUrl &startPage,
                  std::function<void(int)> open, std::function<void(int)> discard, PageGuard *guard);

  static QUrl StartDesignAddress(int index);
  static QUrl StartDiscardAddress(int index);

 protected:
  QWebEnginePage *createWindow(WebWindowType type) override;
  bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
  void javaScriptAlert(const QUrl &securityOrigin, const QString &msg) override;
  bool javaScriptConfirm(const QUrl &securityOrigin, const QString &msg) override;
  bool javaScriptPrompt(const QUrl &securityOrigin, const QString &msg, const QString &defaultValue,
                        QString *result) override;
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int lineNumber,
                                const QString &sourceId) override;

 private:
  QUrl startPage;
  std::function<void(int)> open;
  std::function<void(int)> discard;
  PageGuard *guard;
};

#endif  // PANE_LINK_OPENING_PAGE_H_
