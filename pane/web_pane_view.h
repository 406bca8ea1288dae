#ifndef PANE_WEB_PANE_VIEW_H_
#define PANE_WEB_PANE_VIEW_H_

#include <QUrl>
#include <QWebEngineView>

#include "designer/pane_module.h"

class PreviewSchemeHandler;

// WebPaneView
//
// The pane's web view: shows addresses, and the window's pages from memory
// through the pane's scheme; shows the bundled images for the addresses the
// window names; sends what opens a new window to the default browser.
class WebPaneView : public QWebEngineView, public PaneView {
  Q_OBJECT

 public:
  WebPaneView(QWidget *parent, const PaneSettings &paneSettings);
  ~WebPaneView() override;

  QWidget *widget() override { return this; }
  void showAddress(const QUrl &address) override;
  void showPage(const QByteArray &html) override;
  QUrl previewAddress() const override { return pageAddress; }
  void setStartDesigns(const QList<StartDesign> &designs) override;

 private:
  void listStartDesigns();

  QUrl startPage;
  QList<StartDesign> startDesigns;
  PreviewSchemeHandler *handler;
  QUrl pageAddress;
};

#endif  // PANE_WEB_PANE_VIEW_H_
