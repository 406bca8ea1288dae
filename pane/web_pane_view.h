#ifndef PANE_WEB_PANE_VIEW_H_
#define PANE_WEB_PANE_VIEW_H_

#include <QByteArray>
#include <QJsonObject>
#include <QUrl>
#include <QWebEngineView>

#include "designer/pane_host/pane_module.h"

class BoxBridge;
class ZoneBridge;
class HeldFrame;
class PreviewSchemeHandler;

// WebPaneView
//
// The pane's web view: shows addresses, and the window's pages from memory
// through the pane's scheme; shows the bundled images for the addresses the
// window names; sends what opens a new window to the default browser.
// Changes the preview page's box, and a hot zone's image map, in place
// through the pane's own script (pane_script.js), which runs in a world the
// page's scripts cannot see and also lists the start page's designs; in the
// same world, the box is moved and sized (box_script.js) and the hot zones
// edited (zone_script.js) by hand (docs/page_world.md). While the preview
// page loads anew
// over itself, the view keeps showing the old page's last frame (HeldFrame)
// until the new page has painted something.
class WebPaneView : public QWebEngineView, public PaneView {
  Q_OBJECT

 public:
  WebPaneView(QWidget *parent, const PaneSettings &paneSettings);
  ~WebPaneView() override;

  QWidget *widget() override { return this; }
  void showAddress(const QUrl &address) override;
  void showPage(const QByteArray &html, const PageBox &box) override;
  void changePage(const QByteArray &html, const PageBox &box) override;
  QUrl previewAddress() const override { return pageAddress; }
  void setStartDesigns(const QList<StartDesign> &designs) override;
  void setBoxMargins(bool movable, int right, int top) override;
  void setBoxSizes(int keywordWidth, int buttonWidth, int height) override;

 protected:
  void resizeEvent(QResizeEvent *event) override;

 private:
  void startLoad(const QUrl &address);
  void loadDone(bool ok);
  void changeInPlace(const char *function, const QJsonObject &change, const QByteArray &html, const PageBox &box);
  void changeDone(bool changed, const QByteArray &html, const PageBox &box);
  void takePending();

  void listStartDesigns();
  void openPageWorld(const PaneSettings &paneSettings);

  PreviewSchemeHandler *handler;
  QUrl pageAddress;
  // The bytes the preview document in the view stands for, with the box
  // changes made in place, and where their box is (no box: sizes 0).
  QByteArray shownPage;
  PageBox shownBox;
  bool previewShown = false;  // the view's document is the preview page, loaded
  bool busy = false;          // a load or a change in place is under way
  int loads = 0;              // loads started, so that a late change answer is known
  HeldFrame *heldFrame;
  bool pending = false;       // a change asked for while busy, shown after it
  QByteArray pendingPage;
  PageBox pendingBox;
  QUrl startPage;                    // the bundled start page, where the designs are listed
  QList<StartDesign> startDesigns;
  BoxBridge *boxBridge = nullptr;    // the preview page's box moved by hand, through the web channel
  ZoneBridge *zoneBridge = nullptr;  // its hot zones edited by hand, through the same channel
};

#endif  // PANE_WEB_PANE_VIEW_H_
