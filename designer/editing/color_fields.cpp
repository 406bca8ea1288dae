#include "designer/editing/color_fields.h"

#include <QLineEdit>

#include "designer/color_dialog.h"
#include "designer/color_to_hex.h"
#include "designer/session/design_history.h"
#include "designer/session/design_session.h"
#include "designer/session/field_controls.h"

ColorFields::ColorFields(const QList<QLineEdit *> &fields, DesignSession *session, ColorDialog *dialog,
                         QObject *parent)
    : QObject(parent), session(session), dialog(dialog) {
  for (QLineEdit *field : fields) {
    startLooks.insert(field, field->palette());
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
  palette.setColor(QPalette::Text, ContrastingText(palette.color(QPalette::Base)));
  field->setPalette(palette);
}
