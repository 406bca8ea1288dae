#include "designer/editing/color_fields.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include "designer/color_dialog.h"
#include "designer/color_to_hex.h"
#include "designer/session/design_history.h"
#include "designer/session/design_session.h"
#include "designer/session/field_controls.h"

namespace {

// Whether `field` can show the shortest colour code, "#000", whole, beside
// its frame and margins; a narrower field (the hot words' square) is a
// swatch alone.
bool ShowsACode(const QLineEdit *field) {
  QStyleOptionFrame frame;
  frame.initFrom(field);
  frame.rect = field->rect();
  frame.lineWidth = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, field);
  const QRect contents = field->style()->subElementRect(QStyle::SE_LineEditContents, &frame, field);
  const QMargins margins = field->textMargins();
  // QLineEdit keeps two pixels free on either side of its text.
  const int room = contents.width() - margins.left() - margins.right() - 2 * 2;
  return QFontMetrics(field->font()).horizontalAdvance(QStringLiteral("#000")) <= room;
}

}  // namespace

ColorFields::ColorFields(const QList<QLineEdit *> &fields, DesignSession *session, ColorDialog *dialog,
                         QObject *parent)
    : QObject(parent), session(session), dialog(dialog) {
  for (QLineEdit *field : fields) {
    startLooks.insert(field, field->palette());
    if (!ShowsACode(field)) {
      swatches.insert(field);
    }
    paint(field, Look::Start);
  }
  connect(session, &DesignSession::replaced, this, [this](bool startedNew) {
    for (QLineEdit *field : startLooks.keys()) {
      paint(field, startedNew ? Look::Start : Look::Picked);
    }
  });
  // Typed text keeps the field's look.
  connect(session->history(), &DesignHistory::applied, this, [this](int index) {
    auto *field = qobject_cast<QLineEdit *>(this->session->fields()->control(index));
    if (startLooks.contains(field)) {
      paint(field, Look::Picked);
    }
  });
}

void ColorFields::pick(QLineEdit *field) {
  const QString text = field->text();
  if (!dialog->pick(QColor::isValidColorName(text) ? QColor::fromString(text) : QColor())) {
    return;
  }
  const int index = session->fields()->indexOf(field);
  session->change(QStringLiteral("修改") + FieldControls::Caption(index), {{index, ColorToHex(dialog->color())}});
  paint(field, Look::Picked);
}

void ColorFields::paint(QLineEdit *field, Look look) {
  QPalette palette = startLooks.value(field);
  const QString text = field->text();
  if (look == Look::Picked && QColor::isValidColorName(text)) {
    palette.setColor(QPalette::Base, QColor::fromString(text));
  }
  // A swatch's code is there to be selected and typed over, in its own
  // colour: a clipped part of it would read as another code.
  const QColor base = palette.color(QPalette::Base);
  palette.setColor(QPalette::Text, swatches.contains(field) ? base : ContrastingText(base));
  field->setPalette(palette);
}
