/*
 * Turns page events into strips on the pane and decides when they go. When a page starts, take()
 * marks the strips shown so far as stale and starts the timer; show() takes its owner out of the
 * stale set, and at time-out withdrawStale() removes what is left. stale stays a subset of shown
 * because show() and withdraw() update both.
 */
#include "designer/pane_host/page_notices.h"

#include <QTimer>

#include "designer/pane_host/browser_pane.h"

namespace {

const QString kScriptsOwner = QStringLiteral("pageScripts");
const QString kWindowOwner = QStringLiteral("pageWindow");
const QString kDialogOwner = QStringLiteral("pageDialog");
const QString kNavigationOwner = QStringLiteral("pageNavigation");
// The unresponsive page and the ended process share this owner, so the later message replaces the
// earlier in the same strip.
const QString kProcessOwner = QStringLiteral("pageProcess");
const QString kLoadOwner = QStringLiteral("pageLoad");

// How long a page is shown before the strips of the page before it go.
constexpr int kSettleMs = 2000;

// An address as the strip quotes it: whole, unless too long for a line.
QString Shown(const QUrl &address) {
  constexpr int kLongest = 60;
  QString text = address.toDisplayString();
  if (text.size() > kLongest) {
    // The ellipsis counts towards the limit: 75 characters become 59 and the ellipsis, 60 in all.
    text = text.left(kLongest - 1) + QChar(0x2026);
  }
  return text;
}

}  // namespace

PageNotices::PageNotices(TBrowserPane *pane, QObject *parent) : QObject(parent), pane(pane) {
  settle = new QTimer(this);
  settle->setSingleShot(true);
  settle->setInterval(kSettleMs);
  connect(settle, &QTimer::timeout, this, &PageNotices::withdrawStale);
  connect(pane, &TBrowserPane::noticeActionTriggered, this, [this](const QString &owner) {
    if (owner == kScriptsOwner) {
      emit runScriptsAsked();
    }
  });
}

void PageNotices::take(const PageEvent &event) {
  const QString ctrlClick = QStringLiteral("按住 Ctrl 点击，才会在浏览器中打开：%1");
  switch (event.kind) {
    case PageEvent::Kind::Started:
      stale = shown;
      // A page starting within the two seconds begins the wait anew.
      settle->start();
      break;
    case PageEvent::Kind::ScriptsHeld:
      // Told once per design, but while its strip still shows, each further report renews it,
      // which keeps it from going stale. Once gone it stays away until designReplaced().
      if (!runScripts && (!scriptsTold || shown.contains(kScriptsOwner))) {
        scriptsTold = true;
        show(kScriptsOwner, QStringLiteral("代码里的脚本在预览中没有运行（店铺的自定义模块会去掉脚本）"),
             QStringLiteral("运行脚本"));
      }
      break;
    case PageEvent::Kind::WindowRefused:
      show(kWindowOwner, event.clicked ? ctrlClick.arg(Shown(event.address))
                                       : QStringLiteral("代码里的脚本要打开新窗口，已阻止：%1").arg(Shown(event.address)));
      break;
    case PageEvent::Kind::DialogRefused:
      show(kDialogOwner, QStringLiteral("代码里的脚本弹出了提示：%1").arg(event.text));
      break;
    case PageEvent::Kind::NavigationRefused:
      show(kNavigationOwner, event.clicked
                                 ? ctrlClick.arg(Shown(event.address))
                                 : QStringLiteral("代码要让预览跳到别的网页，已阻止：%1").arg(Shown(event.address)));
      break;
    case PageEvent::Kind::Unresponsive:
      show(kProcessOwner, QStringLiteral("预览页面没有响应：代码里的脚本可能陷入了死循环"));
      break;
    case PageEvent::Kind::ProcessEnded:
      show(kProcessOwner, QStringLiteral("预览页面意外关闭了：修改代码或点击“调试效果”会重新显示"));
      break;
    case PageEvent::Kind::LoadFailed:
      // Both markers are filled in one pass, so a %2F in the address is not taken for the second
      // one.
      show(kLoadOwner, QStringLiteral("无法显示网页“%1”，请检查网络连接后再试（%2）")
                           .arg(Shown(event.address), event.text));
      break;
  }
}

void PageNotices::designReplaced() { scriptsTold = false; }

void PageNotices::setRunScripts(bool run) {
  runScripts = run;
  if (run) {
    withdraw(kScriptsOwner);
  }
}

void PageNotices::show(const QString &owner, const QString &text, const QString &action) {
  stale.remove(owner);
  shown.insert(owner);
  pane->showNotice(owner, text, action);
}

void PageNotices::withdraw(const QString &owner) {
  stale.remove(owner);
  shown.remove(owner);
  pane->withdrawNotice(owner);
}

void PageNotices::withdrawStale() {
  // Walks a copy, because withdraw() removes from stale.
  for (const QString &owner : QSet<QString>(stale)) {
    withdraw(owner);
  }
}
