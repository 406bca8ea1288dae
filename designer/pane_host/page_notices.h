#ifndef DESIGNER_PANE_HOST_PAGE_NOTICES_H_
#define DESIGNER_PANE_HOST_PAGE_NOTICES_H_

#include <QObject>
#include <QSet>
#include <QString>

#include "designer/pane_host/pane_module.h"

class QTimer;
class TBrowserPane;

// PageNotices
//
// What the pane's pages did that the pane held back (PageEvent), told in
// strips above the page: that the custom block's scripts did not run, once
// per design, with an action 运行脚本 that asks for them (runScriptsAsked());
// and what a page tried and was refused, a page that stopped answering or
// whose process ended, a page that could not be shown, each kind in a strip
// of its own. A page's strips stay while the next page loads and go once
// that one has been shown a while without doing the same: a page that does
// it again on every change keeps its strip still.
//
// Example: a block whose script calls alert("满100减10") on load gives the
// strip "代码里的脚本弹出了提示：满100减10", there through every reload
// while the call stays, gone two seconds after the first page without it.
class PageNotices : public QObject {
  Q_OBJECT

 public:
  PageNotices(TBrowserPane *pane, QObject *parent);

  void take(const PageEvent &event);
  // Another design: its held scripts are told again.
  void designReplaced();
  // The pages run their scripts, or not, from now on.
  void setRunScripts(bool run);

 signals:
  void runScriptsAsked();

 private:
  void show(const QString &owner, const QString &text, const QString &action = QString());
  void withdraw(const QString &owner);
  void withdrawStale();

  TBrowserPane *pane;
  QTimer *settle;      // after a page started, until its page's strips are stale no longer
  QSet<QString> shown;  // the owners whose strips show
  QSet<QString> stale;  // of those, the ones the page now loading has not told again
  bool scriptsTold = false;  // for this design
  bool runScripts = false;
};

#endif  // DESIGNER_PANE_HOST_PAGE_NOTICES_H_
