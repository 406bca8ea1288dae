#include "designer/editing/live_preview.h"

#include <QTimer>

#include <algorithm>
#include <exception>
#include <utility>

#include "design/shop_page.h"
#include "designer/pane_host/browser_pane.h"
#include "designer/session/design_session.h"
#include "designer/session/field_controls.h"
#include "markup/commands.h"
#include "markup/markup_error.h"
#include "markup/read_integer.h"

namespace {

const QString kLiveOwner = QStringLiteral("live");
const QString kStaleOwner = QStringLiteral("stale");
const QString kViewOwner = QStringLiteral("view");

// How long the live preview waits at least after the last change to the
// custom block before it reloads the page: long enough not to reload on
// every keystroke, short enough to follow the typing.
constexpr int kPauseMs = 250;

// A change to the custom block reloads the page, which takes longer the
// larger the block: the pause grows with it, so that reloads do not pile up
// while the seller types.
int CustomBlockPauseMs(std::size_t blockSize) {
  return static_cast<int>(std::min<std::size_t>(1000, kPauseMs + blockSize / 2048));
}

// How long the typing pauses before the pane is said to be out of date.
constexpr int kStaleCheckMs = 150;

bool InCustomBlock(int field) {
  if (field < 0 || field >= FieldControls::Count) {
    return false;  // the design's switch changes the search box only
  }
  const auto member = FieldControls::Field(field).member;
  return member == &markup::TSearchBoxSettings::mmozidingyi ||
         member == &markup::TSearchBoxSettings::edtzidingyikuan ||
         member == &markup::TSearchBoxSettings::edtzidingyigao;
}

// Whether the pane's page of `shown` is that of `design`: the switch that
// runs the block's scripts changes how the pane shows a page, not the page,
// and the pane shows it anew itself.
bool ShowsAlike(const markup::TSearchBoxSettings &design, const markup::TSearchBoxSettings &shown) {
  markup::TSearchBoxSettings page = shown;
  page.Nyunxingjiaoben = design.Nyunxingjiaoben;
  return design == page;
}

}  // namespace

LivePreview::LivePreview(DesignSession *session, TBrowserPane *pane, QString previewBackground, QObject *parent)
    : QObject(parent), session(session), pane(pane), background(std::move(previewBackground)) {
  pause = new QTimer(this);
  pause->setSingleShot(true);
  pause->setInterval(kPauseMs);
  connect(pause, &QTimer::timeout, this, &LivePreview::render);
  staleCheck = new QTimer(this);
  staleCheck->setSingleShot(true);
  staleCheck->setInterval(kStaleCheckMs);
  connect(staleCheck, &QTimer::timeout, this, &LivePreview::showState);
  connect(session, &DesignSession::edited, this, &LivePreview::edited);
  // Another design is shown at once, a reload anyway.
  connect(session, &DesignSession::replaced, this, [this] {
    if (on) {
      pause->stop();
      render();
    } else {
      staleCheck->start();
    }
  });
}

void LivePreview::setOn(bool wanted) {
  on = wanted;
  if (!on) {
    pause->stop();
    pane->withdrawNotice(kLiveOwner);
  }
}

void LivePreview::setView(PreviewView view) {
  if (view == chosenView) {
    return;
  }
  chosenView = view;
  if (pane->showsPage() && on) {
    pause->stop();
    render();
  } else if (pane->showsPage() && previewed) {
    const PanePage page = pageOf(*previewed);
    pane->showPage(page.html, page.box);
  }
  showViewNote();
}

void LivePreview::show(const markup::PreviewStart &start, const markup::PreviewPage &written) {
  const PanePage page = pageOf(start, &written);
  pane->showPage(page.html, page.box);
  previewed = start;
  showState();
  showViewNote();
}

LivePreview::PanePage LivePreview::pageOf(const markup::PreviewStart &start,
                                          const markup::PreviewPage *written) const {
  if (chosenView == PreviewView::AsWritten) {
    if (written) {
      return {QByteArray::fromStdString(written->text), PageBoxOf(written->box)};
    }
    const markup::PreviewPage page = markup::FinishPreviewPage(start, background.toStdString());
    return {QByteArray::fromStdString(page.text), PageBoxOf(page.box)};
  }
  // The page as written reads the box height as a number: both views stop
  // at the same fields.
  markup::ReadField(start.settings, &markup::TSearchBoxSettings::edtgaodu);
  const design::ShopPage page = design::BuildShopPage(start, background.toStdString());
  return {QByteArray::fromStdString(page.text), PageBoxOf(page.box)};
}

void LivePreview::edited(const QVector<int> &fields, bool typed) {
  if (!on) {
    staleCheck->start();
    return;
  }
  // A box field is shown at once, changed in place; the pane merges the
  // changes that come while one is being made. A pending reload shows it too.
  // Typing in the block waits for the pause; one act on it does not.
  const bool inBlock = std::any_of(fields.begin(), fields.end(), InCustomBlock);
  if (inBlock && typed) {
    const int block = FieldControls::CustomCode();
    pause->start(CustomBlockPauseMs(static_cast<std::size_t>(session->fields()->length(block))));
  } else if (inBlock) {
    pause->stop();
    render();
  } else if (!pause->isActive()) {
    render();
  }
}

void LivePreview::catchUp() {
  if (on && (pause->isActive() || !previewed)) {
    pause->stop();
    render();
  }
}

void LivePreview::stop() {
  pause->stop();
  staleCheck->stop();
}

// With the live preview off, says over the pane when the fields no longer
// match what the pane and the held search box show.
void LivePreview::showState() {
  if (!on && previewed && !ShowsAlike(session->design(), previewed->settings)) {
    pane->showNotice(kStaleOwner, QStringLiteral("预览不是最新的：点击“调试效果”更新"));
  } else {
    pane->withdrawNotice(kStaleOwner);
  }
}

// The preview command's page from memory. The pane keeps its last good page
// when a field is not a number, and the held search box follows what the
// pane shows.
void LivePreview::render() {
  try {
    markup::PreviewStart preview = markup::StartPreview(session->design());
    const PanePage page = pageOf(preview);
    emit built(preview.searchBoxCode);
    pane->changePage(page.html, page.box);
    pane->withdrawNotice(kLiveOwner);
    previewed = std::move(preview);
    showState();
    showViewNote();
    emit rendered();
  } catch (const markup::MarkupError &failure) {
    const int index = FieldControls::IndexOf(failure.field());
    pane->showNotice(kLiveOwner,
                     index >= 0 ? QStringLiteral("“%1”里的“%2”不是整数，预览停在上一次的样子：请在“%1”里填写整数。")
                                      .arg(FieldControls::Caption(index), session->fields()->text(index))
                                : QString::fromStdString(failure.message()));
  } catch (const std::exception &failure) {
    pane->showNotice(kLiveOwner, QString::fromUtf8(failure.what()));
  }
}

// Said once, in a strip of its own, while previews are shown as written.
void LivePreview::showViewNote() {
  if (chosenView == PreviewView::AsWritten && pane->showsPage()) {
    pane->showNotice(kViewOwner, QStringLiteral("预览按调试页面原样显示：店铺页面上的搜索框比这里低 5 px"), QString(),
                     TBrowserPane::Look::Status);
  } else {
    pane->withdrawNotice(kViewOwner);
  }
}
