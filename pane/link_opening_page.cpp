#include "link_opening_page.h"

#include <QDesktopServices>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace {

// A form that submits into a new window becomes a new window on the form's
// address with the fields added to its query. Runs after the page's own
// handlers, which may still cancel the submission.
const QString kNewWindowForms = QStringLiteral(R"(
document.addEventListener('submit', function (event) {
  var form = event.target;
  if (event.defaultPrevented || !form || String(form.target).toLowerCase() !== '_blank') return;
  event.preventDefault();
  var address = new URL(form.action, document.baseURI);
  new FormData(form).forEach(function (value, name) { address.searchParams.append(name, value); });
  window.open(address.href, '_blank');
});
)");

// Stands for the new window: what would load in it goes to the default
// browser, and the page goes away.
class ExternalWindow : public QWebEnginePage {
 public:
  using QWebEnginePage::QWebEnginePage;

 protected:
  bool acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) override {
    if (isMainFrame && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))) {
      QDesktopServices::openUrl(url);
      deleteLater();
    }
    return false;
  }
};

}  // namespace

LinkOpeningPage::LinkOpeningPage(QWebEngineProfile *profile, QMap<QUrl, QUrl> images,
                                 QObject *parent)
    : QWebEnginePage(profile, parent), bundledImages(std::move(images)) {
  setUrlRequestInterceptor(&bundledImages);
  QWebEngineScript forms;
  forms.setName(QStringLiteral("new-window forms"));
  forms.setSourceCode(kNewWindowForms);
  forms.setInjectionPoint(QWebEngineScript::DocumentCreation);
  forms.setWorldId(QWebEngineScript::ApplicationWorld);
  forms.setRunsOnSubFrames(true);
  scripts().insert(forms);
}

QWebEnginePage *LinkOpeningPage::createWindow(WebWindowType) {
  return new ExternalWindow(profile(), this);
}

void LinkOpeningPage::BundledImages::interceptRequest(QWebEngineUrlRequestInfo &info) {
  const auto bundled = images.constFind(info.requestUrl());
  if (bundled != images.constEnd()) {
    info.redirect(*bundled);
  }
}
