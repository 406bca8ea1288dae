#ifndef PANE_WEB_PANE_VIEW_H_
#define PANE_WEB_PANE_VIEW_H_

#include <QByteArray>
#include <QJsonObject>
#include <QPointer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <optional>

#include "designer/pane_host/pane_module.h"
#include "hang_watch.h"

class BoxBridge;
class ZoneBridge;
class HeldFrame;
class PageGuard;
class PreviewSchemeHandler;
class QWebEngineLoadingInfo;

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
//
// The pages run no scripts of their own unless asked to; what they would
// do beyond their documents is refused (PageGuard), and a page whose
// scripts stop answering loses its page process (HangWatch). The view knows
// a document of its own loads as soon as it is parsed, from the same watch,
// so that its images, which may never come, hold nothing up.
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
  void selectZone(int area, const std::vector<double> &coords) override;
  void setRunScripts(bool run) override;

 protected:
  void resizeEvent(QResizeEvent *event) override;

 private:
  void startLoad(const QUrl &address);
  void loadingChanged(const QWebEngineLoadingInfo &info);
  void loadDone(bool ok, const QString &why);
  void documentAnswered(const HangWatch::Answer &answer);
  void documentParsed();
  void processEnded();
  struct InPlace {
    const char *function;
    QJsonObject change;
  };
  std::optional<InPlace> inPlaceChange(const QByteArray &html, const PageBox &box) const;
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
  bool previewShown = false;  // the view's document is the preview page of the last load, parsed
  bool loading = false;       // the last load started has not ended
  bool changing = false;      // a change in place is under way
  int loads = 0;              // loads started, so that a late change answer is known
  int parsedLoad = 0;         // the last load whose document was parsed
  int retriedLoad = 0;        // the last load started again after the page process ended
  QUrl loadAddress;           // the address of the last load
  bool processGone = false;   // the page process ended since the last load started
  bool endedByWatch = false;  // and it was the hang watch that ended it
  bool answeredInLoad = false;  // the page answered the watch after the last load started
  // Where the keyboard was, outside the view, when the page process ended.
  QPointer<QWidget> focusOutside;
  bool runScripts = false;
  HeldFrame *heldFrame;
  PageGuard *guard;
  HangWatch *hangWatch;
  bool pending = false;       // a change asked for meanwhile, shown once it can be
  QByteArray pendingPage;
  PageBox pendingBox;
  QUrl startPage;                    // the bundled start page, where the designs are listed
  QList<StartDesign> startDesigns;
  BoxBridge *boxBridge = nullptr;    // the preview page's box moved by hand, through the web channel
  ZoneBridge *zoneBridge = nullptr;  // its hot zones edited by hand, through the same channel
};

#endif  // PANE_WEB_PANE_VIEW_H_
