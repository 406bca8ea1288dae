#ifndef PANE_LINK_OPENING_PAGE_H_
#define PANE_LINK_OPENING_PAGE_H_

#include <QMap>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineUrlRequestInterceptor>

// LinkOpeningPage
//
// The pane's page. A link or a form that opens a new window (the hot words
// and the search form do, with target="_blank") opens its web address in the
// user's default browser instead; a search form's fields go into that
// address's query, since the browser is given an address, not a form. The
// exact addresses in `bundledImages` are answered with the bundled images
// at the addresses they map to. Navigation inside the pane is as usual.
class LinkOpeningPage : public QWebEnginePage {
  Q_OBJECT

 public:
  LinkOpeningPage(QWebEngineProfile *profile, QMap<QUrl, QUrl> bundledImages, QObject *parent);

 protected:
  QWebEnginePage *createWindow(WebWindowType type) override;

 private:
  class BundledImages : public QWebEngineUrlRequestInterceptor {
   public:
    explicit BundledImages(QMap<QUrl, QUrl> images) : images(std::move(images)) {}
    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

   private:
    QMap<QUrl, QUrl> images;
  };

  BundledImages bundledImages;
};

#endif  // PANE_LINK_OPENING_PAGE_H_
