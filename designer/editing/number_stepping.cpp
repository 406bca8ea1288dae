#include "designer/editing/number_stepping.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QWheelEvent>

#include <algorithm>
#include <limits>

#include "designer/session/field_controls.h"
#include "markup/settings.h"

namespace {

// The fields that hold a number of pixels.
std::string markup::TSearchBoxSettings::*const kNumberFields[] = {
    &markup::TSearchBoxSettings::edtwenbenkuan,   &markup::TSearchBoxSettings::edtanniukuan,
    &markup::TSearchBoxSettings::cbbxiankuan,     &markup::TSearchBoxSettings::edtwenbentukuan,
    &markup::TSearchBoxSettings::edtgaodu,        &markup::TSearchBoxSettings::edtzidingyikuan,
    &markup::TSearchBoxSettings::edtzidingyigao,  &markup::TSearchBoxSettings::edtyoubianju,
    &markup::TSearchBoxSettings::edtdingbianju};

// One wheel notch, in eighths of a degree.
constexpr int kNotch = 120;

int StepSize(Qt::KeyboardModifiers modifiers) { return modifiers & Qt::ShiftModifier ? 10 : 1; }

}  // namespace

NumberStepping::NumberStepping(FieldControls *fields) : QObject(fields), fields(fields) {
  for (const auto member : kNumberFields) {
    const int index = FieldControls::IndexOf(std::string(markup::SettingsFieldOf(member).name));
    QWidget *control = fields->control(index);
    editors.insert(control, index);
    if (auto *combo = qobject_cast<QComboBox *>(control); combo && combo->lineEdit()) {
      editors.insert(combo->lineEdit(), index);
    }
  }
  for (auto editor = editors.cbegin(); editor != editors.cend(); ++editor) {
    editor.key()->installEventFilter(this);
  }
}

bool NumberStepping::eventFilter(QObject *watched, QEvent *event) {
  const int index = editors.value(watched, -1);
  if (index < 0) {
    return false;
  }
  if (event->type() == QEvent::KeyPress) {
    const auto *key = static_cast<QKeyEvent *>(event);
    const Qt::KeyboardModifiers others = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if ((key->key() != Qt::Key_Up && key->key() != Qt::Key_Down) || others != Qt::NoModifier) {
      return false;
    }
    return step(index, (key->key() == Qt::Key_Up ? 1 : -1) * StepSize(key->modifiers()));
  }
  if (event->type() == QEvent::Wheel && fields->indexOf(QApplication::focusWidget()) == index) {
    if (!step(index, 0)) {
      return false;
    }
    const auto *wheel = static_cast<QWheelEvent *>(event);
    // Some systems turn the wheel with Shift held into a sideways one.
    const QPoint angle = wheel->angleDelta();
    wheelRest += angle.y() != 0 ? angle.y() : angle.x();
    const int notches = wheelRest / kNotch;
    wheelRest -= notches * kNotch;
    step(index, notches * StepSize(wheel->modifiers()));
    return true;
  }
  return false;
}

// Adds `steps` to the field's whole number; false when it holds none.
bool NumberStepping::step(int index, int steps) {
  static const QRegularExpression kWhole(QStringLiteral("^-?[0-9]+$"));
  const QString text = fields->text(index);
  bool read = false;
  const qlonglong number = kWhole.match(text).hasMatch() ? text.toLongLong(&read) : 0;
  if (!read || number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
    return false;
  }
  if (steps != 0) {
    const qlonglong low = std::numeric_limits<int>::min();
    const qlonglong high = std::numeric_limits<int>::max();
    fields->setText(index, QString::number(std::clamp(number + steps, low, high)));
  }
  return true;
}
