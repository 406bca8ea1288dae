#include "link_opening_page.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QJsonDocument>
#include <QJsonValue>
#include <QPointer>
#include <QUrlQuery>
#include <QVariant>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineScript>

#include "page_guard.h"

namespace {

bool IsWebAddress(const QUrl &url) {
  return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

// The address of the form that posts to `action` into a new window, with
// its fields added to the query: the one holding the focus (its submit
// button, just clicked), else, unless `focusedOnly`, the first.
const char kFormAddress[] = R"((function (action, focusedOnly) {
  var forms = Array.prototype.filter.call(document.forms, function (form) {
    return String(form.target).toLowerCase() === '_blank' && new URL(form.action).href === action;
  });
  var form = forms.filter(function (f) { return f.contains(document.activeElement); })[0] ||
             (focusedOnly ? null : forms[0]);
  if (!form) return action;
  var address = new URL(form.action, document.baseURI);
  new FormData(form).forEach(function (value, name) { address.searchParams.append(name, value); });
  return address.href;
})(%1, %2))";

// Stands for the new window: what would load in it goes to the default
// browser, and the page goes away.
class ExternalWindow : public QWebEnginePage {
 public:
  ExternalWindow(QWebEngineProfile *profile, QWebEnginePage *opener)
      : QWebEnginePage(profile, opener), opener(opener) {}

 protected:
  bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override {
    if (!isMainFrame || !IsWebAddress(url)) {
      return false;
    }
    deleteLater();
    if ((type != NavigationTypeFormSubmitted && type != NavigationTypeLinkClicked) || !opener) {
      QDesktopServices::openUrl(url);
      return false;
    }
    // A posted form's fields are not in the address: the opener's page,
    // which still holds the form, gives them. A form sent with Ctrl held
    // comes as a link clicked: then only the form whose submit button was
    // just clicked, and so holds the focus, is the one.
    const QString action = QString::fromUtf8(
        QJsonDocument::fromVariant(QVariantList{url.toString(QUrl::FullyEncoded)}).toJson(QJsonDocument::Compact));
    const bool focusedOnly = type == NavigationTypeLinkClicked;
    opener->runJavaScript(QString::fromLatin1(kFormAddress)
                              .arg(action.mid(1, action.size() - 2), QLatin1String(focusedOnly ? "true" : "false")),
                          QWebEngineScript::ApplicationWorld, [url](const QVariant &address) {
                            const QUrl withFields(address.toString());
                            QDesktopServices::openUrl(IsWebAddress(withFields) ? withFields : url);
                          });
    return false;
  }

 private:
  QPointer<QWebEnginePage> opener;
};

}  // namespace

LinkOpeningPage::LinkOpeningPage(QWebEngineProfile *profile, QObject *parent, const QUrl &startPage,
                                 std::function<void(int)> open, std::function<void(int)> discard, PageGuard *guard)
    : QWebEnginePage(profile, parent),
      startPage(startPage),
      open(std::move(open)),
      discard(std::move(discard)),
      guard(guard) {
  connect(this, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest &request) {
    if (this->guard->acceptsNewWindow(request)) {
      request.openIn(new ExternalWindow(this->profile(), this));
    }
  });
}

QUrl LinkOpeningPage::StartDesignAddress(int index) {
  return QUrl(QStringLiteral("searchbox://start/open?design=%1").arg(index));
}

QUrl LinkOpeningPage::StartDiscardAddress(int index) {
  return QUrl(QStringLiteral("searchbox://start/discard?design=%1")
                  .arg(index < 0 ? QStringLiteral("all") : QString::number(index)));
}

bool LinkOpeningPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) {
  if (url.scheme() == QLatin1String("searchbox") && url.host() == QLatin1String("start")) {
    const QString design = QUrlQuery(url).queryItemValue(QStringLiteral("design"));
    std::function<void(int)> act;
    bool all = false;
    if (url.path() == QLatin1String("/open")) {
      act = open;
    } else if (url.path() == QLatin1String("/discard")) {
      act = discard;
      all = design == QLatin1String("all");
    }
    bool number = false;
    const int index = all ? -1 : design.toInt(&number);
    if (isMainFrame && type == NavigationTypeLinkClicked && ((number && index >= 0) || all) && act &&
        startPage.isValid() && this->url() == startPage) {
      // Once the navigation is refused: opening may ask a modal question.
      QMetaObject::invokeMethod(this, [act, index] { act(index); }, Qt::QueuedConnection);
    }
    return false;
  }
  return guard->acceptsNavigation(url, type, isMainFrame) &&
         QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

// Every new window comes as newWindowRequested() instead, which tells
// whether the seller's click asked for it.
QWebEnginePage *LinkOpeningPage::createWindow(WebWindowType) { return nullptr; }

void LinkOpeningPage::javaScriptAlert(const QUrl &, const QString &msg) { guard->dialog(msg); }

bool LinkOpeningPage::javaScriptConfirm(const QUrl &, const QString &msg) {
  // The engine asks through here too before a page with a beforeunload
  // handler is left, in these words: the page is left, as the window asked.
  if (msg == QCoreApplication::translate("QWebEnginePage", "Are you sure you want to leave this page? Changes "
                                                           "that you made may not be saved.")) {
    return true;
  }
  guard->dialog(msg);
  return false;
}

bool LinkOpeningPage::javaScriptPrompt(const QUrl &, const QString &msg, const QString &, QString *) {
  guard->dialog(msg);
  return false;
}

// A page's messages, its scripts' errors among them, are the page's: they
// do not reach the terminal the designer was started from.
void LinkOpeningPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int,
                                               const QString &) {}
