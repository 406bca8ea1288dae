#ifndef DESIGNER_PANE_HOST_BROWSER_PANE_H_
#define DESIGNER_PANE_HOST_BROWSER_PANE_H_

#include <QByteArray>
#include <QList>
#include <QUrl>
#include <QWidget>

#include "designer/pane_host/pane_module.h"
#include "markup/preview_page.h"

class QLabel;
class QTimer;

// The box of a preview page as the pane takes it.
inline PageBox PageBoxOf(const markup::PreviewBox &box) {
  return {static_cast<qsizetype>(box.styleAt), static_cast<qsizetype>(box.style.size()),
          static_cast<qsizetype>(box.contentAt), static_cast<qsizetype>(box.content.size())};
}

// TBrowserPane
//
// The window's browser pane `wb1`. Its web view comes from the pane's module,
// which loads the web engine: that takes far longer than painting the window,
// so the pane makes its view only once it has been painted for the first
// time, in steps that let waiting input go first, or at once when a command
// needs it earlier, and keeps what it was asked to show until then. Without
// the module the window works on and the pane says why it is empty.
//
// Notices stand in strips above the page, one per owner, in the order they
// were first shown. They take their room from the page, never from the form
// around the pane: the pane lays out its parts itself and asks the form for
// no size of its own.
class TBrowserPane : public QWidget {
  Q_OBJECT

 public:
  explicit TBrowserPane(QWidget *parent = nullptr);

  // What the view is made with; set before it is made.
  void setSettings(const PaneSettings &settings) { paneSettings = settings; }

  // The address the view loads first, once it is made after the first paint.
  void startWith(const QUrl &address);

  // Loads `address`, or shows `html` from memory at previewAddress(), its
  // box at `box` when it is a preview page; before the view exists it is
  // made at once and shows this first: a command asked for it.
  void showAddress(const QUrl &address);
  void showPage(const QByteArray &html, const PageBox &box = PageBox());
  // As PaneView::changePage(); before the view exists, kept for the view,
  // which comes no earlier for it.
  void changePage(const QByteArray &html, const PageBox &box);
  // Whether the pane was last asked for a page from memory (showPage(),
  // changePage()) rather than an address.
  bool showsPage() const { return pageAsked; }

  // The notice of `owner`: `text` in its strip, ending with a link
  // captioned `action` when one is given, which emits
  // noticeActionTriggered(owner). An empty text withdraws it. A warning
  // stands out; a status (what a part of the window found, in a calmer
  // look) stands above the warnings.
  enum class Look { Warning, Status };
  void showNotice(const QString &owner, const QString &text, const QString &action = QString(),
                  Look look = Look::Warning);
  void withdrawNotice(const QString &owner) { showNotice(owner, QString()); }
  // The warnings' texts, one per line, top first; empty when none shows.
  QString notice() const;
  // The statuses' texts, the same way.
  QString status() const;
  // Where the strip of `owner` stands in the pane, or an empty rectangle.
  QRect noticeGeometry(const QString &owner) const;

  // The designs the start page lists, kept for the view made later.
  void setStartDesigns(const QList<StartDesign> &designs);

  // As PaneView::setBoxMargins(), kept for the view made later.
  void setBoxMargins(bool movable, int right, int top);
  // As PaneView::setBoxSizes(), kept for the view made later.
  void setBoxSizes(int keywordWidth, int buttonWidth, int height);
  // As PaneView::setRunScripts(), kept for the view made later.
  void setRunScripts(bool run);

  // PaneView::selectZone(), once the view is made.
  void selectZone(int area, const std::vector<double> &coords);

  // A panel of a part of the window's (the code check's list) below the
  // strips, shown and hidden by its owner: while shown it takes up to half
  // the pane's height from the page, its preferred height for its width
  // where that is less, and as much of the pane's width as the window shows
  // (on a narrow screen the window scrolls sideways; the panel follows). The
  // pane lays it out, and owns it.
  void setPanel(QWidget *panel);

  // A short hint floating over the bottom of the page, apart from the
  // notices; an empty text hides it.
  void showHint(const QString &text);
  QString hint() const;

  // The view, or nullptr while it is not made or when the module is missing.
  QWidget *view() const { return paneView ? paneView->widget() : nullptr; }
  // Where showPage() shows its pages; empty without a view.
  QUrl previewAddress() const { return paneView ? paneView->previewAddress() : QUrl(); }

 signals:
  void noticeActionTriggered(const QString &owner);

 protected:
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  struct Notice {
    QString owner;
    QString text;
    QLabel *label;
    Look look;
  };

  void nextEngineStep();
  void nextStep();  // the next engine step, once the waiting input is handled
  void createView();
  void showPending();
  void layOut();
  QRect shownRect() const;

  PaneSettings paneSettings;
  PaneView *paneView = nullptr;
  QWidget *content = nullptr;  // the view, or the label saying why there is none
  bool viewTried = false;
  bool viewScheduled = false;
  int engineStep = 0;
  QTimer *engineSteps = nullptr;
  QUrl pendingAddress;
  QByteArray pendingPage;
  PageBox pendingBox;
  bool pagePending = false;
  bool pageAsked = false;
  QList<StartDesign> startDesigns;
  QList<Notice> notices;
  QLabel *hintLabel = nullptr;
  QWidget *panel = nullptr;
  QWidget *scrolling = nullptr;  // the viewport of the area that scrolls the pane, if any
  bool boxMovable = false;
  int boxMargins[2] = {0, 0};
  int boxSizes[3] = {0, 0, 0};
  bool runScripts = false;
};

#endif  // DESIGNER_PANE_HOST_BROWSER_PANE_H_
