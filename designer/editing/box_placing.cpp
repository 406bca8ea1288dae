#include "designer/editing/box_placing.h"

#include "design/box_size.h"
#include "design/placement.h"
#include "design/whole_number.h"
#include "designer/pane_host/browser_pane.h"
#include "designer/session/design_history.h"
#include "designer/session/design_session.h"
#include "designer/session/field_controls.h"

namespace {

const QString kOwner = QStringLiteral("box");

}  // namespace

BoxPlacing::BoxPlacing(DesignSession *session, TBrowserPane *pane, QObject *parent)
    : QObject(parent), session(session), pane(pane) {
  connect(session, &DesignSession::edited, this, [this](const QVector<int> &fields) {
    const int block = FieldControls::CustomCode();
    if (fields != QVector<int>{block}) {  // the custom code holds no number the placement reads
      knownStale = true;
      showMargins();
    }
  });
  connect(session, &DesignSession::replaced, this, [this] {
    knownStale = true;
    showMargins();
  });
  showMargins();
}

const markup::PreviewNumbers &BoxPlacing::numbers() {
  if (knownStale) {
    known = markup::ReadPreviewNumbers(session->design());
    knownStale = false;
    ++reads;
  }
  return known;
}

std::optional<BoxSpot> BoxPlacing::dropped(const BoxDrop &drop) {
  if (!design::IsWholeDrag(drop)) {
    return std::nullopt;
  }
  if (!numbers().unreadable.empty()) {
    blocked();
    return std::nullopt;
  }
  const design::Placement placement = design::PlaceByDrag(numbers().rightMargin, numbers().topMargin, drop);
  hintDone = true;
  pane->showHint(QString());
  return place(placement.right, placement.top, -1);
}

std::optional<BoxSpot> BoxPlacing::nudged(double dx, double dy) {
  const std::optional<int> x = design::WholeInt(dx);
  const std::optional<int> y = design::WholeInt(dy);
  if (!x || !y) {
    return std::nullopt;
  }
  if (!numbers().unreadable.empty()) {
    blocked();
    return std::nullopt;
  }
  const design::Placement placement = design::PlaceByNudge(numbers().rightMargin, numbers().topMargin, *x, *y);
  return place(placement.right, placement.top, DesignHistory::NudgeKey);
}

std::optional<BoxSized> BoxPlacing::resized(const BoxResize &resize) {
  const std::optional<int> handle = design::WholeInt(resize.handle);
  const std::optional<int> dx = design::WholeInt(resize.dx);
  const std::optional<int> dy = design::WholeInt(resize.dy);
  if (!handle || *handle < 0 || *handle > 2 || !dx || !dy) {
    return std::nullopt;
  }
  if (!numbers().unreadable.empty()) {
    blocked();
    return std::nullopt;
  }
  hintDone = true;
  pane->showHint(QString());
  const auto box = static_cast<design::BoxHandle>(*handle);
  const int starts[] = {numbers().keywordWidth, numbers().buttonWidth, numbers().boxHeight};
  const int start = starts[*handle];
  const int size = design::SizeByHandle(box, start, *dx, *dy, resize.scale);
  const int right = numbers().rightMargin;
  const int margin = design::RightMarginForSize(box, right, start, size);
  if (size != start) {
    const int field = FieldControls::IndexOf(std::string(markup::SettingsFieldOf(design::BoxHandleField(box)).name));
    QVector<QPair<int, QString>> values{{field, QString::number(size)}};
    if (margin != right) {
      values.append({FieldControls::IndexOf("edtyoubianju"), QString::number(margin)});
    }
    session->change(QStringLiteral("调整搜索框大小"), values);
  }
  return BoxSized{size, spot()};
}

// Both margins as one step; the box's style numbers they give.
std::optional<BoxSpot> BoxPlacing::place(int right, int top, int mergeKey) {
  session->change(QStringLiteral("移动搜索框"),
                  {{FieldControls::IndexOf("edtyoubianju"), QString::number(right)},
                   {FieldControls::IndexOf("edtdingbianju"), QString::number(top)}},
                  mergeKey);
  return spot();
}

// Where the box stands, in the numbers of its style.
BoxSpot BoxPlacing::spot() {
  const markup::Placement &placement = numbers().placement;
  return BoxSpot{placement.BoxTop, placement.BoxRight};
}

void BoxPlacing::blocked() {
  const int index = FieldControls::IndexOf(numbers().unreadable);
  if (index >= 0) {
    pane->showNotice(kOwner, QStringLiteral("“%1”里的“%2”不是整数，不能拖动搜索框：请在“%1”里填写整数。")
                                 .arg(FieldControls::Caption(index), session->fields()->text(index)));
  }
}

void BoxPlacing::showMargins() {
  if (!numbers().unreadable.empty()) {
    pane->setBoxMargins(false, 0, 0);
    return;
  }
  pane->withdrawNotice(kOwner);
  pane->setBoxMargins(true, numbers().rightMargin, numbers().topMargin);
  pane->setBoxSizes(numbers().keywordWidth, numbers().buttonWidth, numbers().boxHeight);
}

void BoxPlacing::previewShown() {
  if (!hintDone) {
    pane->showHint(QStringLiteral("拖动搜索框或热区可调整位置，方向键微调；在图片上拖动可添加热区；按住 Ctrl 点击可搜索、打开链接或输入"));
  }
}
