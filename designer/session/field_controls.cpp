#include "designer/session/field_controls.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>

#include "designer/utf8_view.h"

namespace {

// The line edit that holds the text of a line edit or of the combo box.
QLineEdit *LineOf(QWidget *control) {
  if (auto *combo = qobject_cast<QComboBox *>(control)) {
    return combo->lineEdit();
  }
  return qobject_cast<QLineEdit *>(control);
}

bool IsUndoOrRedo(const QKeyEvent *key) {
  const QKeyCombination combination = key->keyCombination();
  return key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
         combination == QKeyCombination(Qt::ControlModifier, Qt::Key_Y) ||
         combination == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
}

}  // namespace

FieldControls::FieldControls(QWidget *form) : QObject(form) {
  controls.reserve(Count);
  for (int index = 0; index < Count; ++index) {
    QWidget *control = form->findChild<QWidget *>(FromUtf8View(Field(index).name));
    controls.append(control);
    if (QLineEdit *line = LineOf(control)) {
      connect(line, &QLineEdit::textChanged, this, [this, index] { emit changed(index); });
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(control)) {
      // A large custom block would be copied into the memo's own undo
      // history on every change; the design's history keeps the steps.
      memo->setUndoRedoEnabled(false);
      // Reported before textChanged(), for the one change it stands for.
      connect(memo->document(), &QTextDocument::contentsChange, this, [this](int position, int removed, int added) {
        memoChange = {position, removed, added, true};
      });
      connect(memo, &QPlainTextEdit::textChanged, this, [this, index] {
        emit changed(index);
        memoChange.known = false;
      });
    }
  }
}

QString FieldControls::Caption(int index) { return FromUtf8View(Field(index).caption); }

int FieldControls::IndexOf(const std::string &name) {
  for (int index = 0; index < Count; ++index) {
    if (Field(index).name == name) {
      return index;
    }
  }
  return -1;
}

int FieldControls::CustomCode() {
  static const int index = IndexOf("mmozidingyi");
  return index;
}

int FieldControls::indexOf(const QWidget *widget) const {
  for (int index = 0; index < Count; ++index) {
    if (widget && (widget == controls[index] || controls[index]->isAncestorOf(widget))) {
      return index;
    }
  }
  return -1;
}

QString FieldControls::text(int index) const {
  if (const QLineEdit *line = LineOf(controls[index])) {
    return line->text();
  }
  // The raw text, with its block breaks as LF: toPlainText() would also turn
  // no-break spaces and line separators of the custom code into others.
  QString text = qobject_cast<QPlainTextEdit *>(controls[index])->document()->toRawText();
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  return text;
}

int FieldControls::length(int index) const {
  if (const QLineEdit *line = LineOf(controls[index])) {
    return static_cast<int>(line->text().size());
  }
  return qobject_cast<QPlainTextEdit *>(controls[index])->document()->characterCount() - 1;
}

TextChange FieldControls::lastEdit(int index, const QString &before) const {
  const auto *memo = qobject_cast<const QPlainTextEdit *>(controls[index]);
  if (!memo || !memoChange.known) {
    return Difference(before, text(index));
  }
  // The document counts a closing block break the text does not have, and
  // may report a change wider than the text: such a report is not used.
  const QTextDocument *document = memo->document();
  const int length = document->characterCount() - 1;
  Change change = memoChange;
  if (change.removed > 0 && change.added > 0 && change.position + change.removed == before.size() + 1 &&
      change.position + change.added == length + 1) {
    // A change at the end counts the closing block break on both sides.
    --change.removed;
    --change.added;
  }
  if (change.position < 0 || change.removed < 0 || change.added < 0 ||
      change.position + change.removed > before.size() || change.position + change.added > length ||
      before.size() - change.removed + change.added != length) {
    return Difference(before, text(index));
  }
  QTextCursor cursor(const_cast<QTextDocument *>(document));
  cursor.setPosition(change.position);
  cursor.setPosition(change.position + change.added, QTextCursor::KeepAnchor);
  QString added = cursor.selectedText();
  added.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  // The edit as it was made, not the least difference: text typed or pasted
  // over a selection that begins or ends as it did stays whole, and an undo
  // selects all it gives back.
  return {change.position, before.mid(change.position, change.removed), added};
}

std::string FieldControls::setting(int index) const { return SettingOf(index, text(index)); }

std::string FieldControls::SettingOf(int index, QString text) {
  // The custom code is the one memo: its lines are joined by CR LF.
  if (index == CustomCode()) {
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
  }
  return text.toStdString();
}

markup::TSearchBoxSettings FieldControls::read() const {
  markup::TSearchBoxSettings settings;
  for (int index = 0; index < Count; ++index) {
    settings.*Field(index).member = setting(index);
  }
  return settings;
}

void FieldControls::setText(int index, const QString &text) {
  if (QLineEdit *line = LineOf(controls[index])) {
    line->setText(text);
  } else {
    // CR LF and a lone CR both break lines in the memo.
    qobject_cast<QPlainTextEdit *>(controls[index])->setPlainText(text);
  }
}

void FieldControls::write(const markup::TSearchBoxSettings &settings) {
  for (int index = 0; index < Count; ++index) {
    setText(index, QString::fromStdString(settings.*Field(index).member));
  }
}

void FieldControls::replace(int index, int position, int length, const QString &text) {
  edit(index, position, length, text);
  select(index, position, static_cast<int>(text.size()));
}

void FieldControls::edit(int index, int position, int length, const QString &text) {
  if (QLineEdit *line = LineOf(controls[index])) {
    line->setText(line->text().replace(position, length, text));
  } else {
    QTextCursor cursor(qobject_cast<QPlainTextEdit *>(controls[index])->document());
    cursor.setPosition(position);
    cursor.setPosition(position + length, QTextCursor::KeepAnchor);
    cursor.insertText(text);
  }
}

void FieldControls::edit(int index, const QVector<Replacement> &replacements) {
  // From the last to the first, so that each position still counts in the
  // text it was given for.
  if (QLineEdit *line = LineOf(controls[index])) {
    QString text = line->text();
    for (auto replacement = replacements.crbegin(); replacement != replacements.crend(); ++replacement) {
      text.replace(replacement->position, replacement->length, replacement->text);
    }
    line->setText(text);
    return;
  }
  QTextCursor cursor(qobject_cast<QPlainTextEdit *>(controls[index])->document());
  cursor.beginEditBlock();
  for (auto replacement = replacements.crbegin(); replacement != replacements.crend(); ++replacement) {
    cursor.setPosition(replacement->position);
    cursor.setPosition(replacement->position + replacement->length, QTextCursor::KeepAnchor);
    cursor.insertText(replacement->text);
  }
  cursor.endEditBlock();
}

void FieldControls::select(int index, int position, int length, bool focus) {
  QWidget *control = controls[index];
  if (focus) control->setFocus(Qt::OtherFocusReason);
  for (QWidget *parent = control->parentWidget(); parent; parent = parent->parentWidget()) {
    if (auto *area = qobject_cast<QScrollArea *>(parent)) {
      area->ensureWidgetVisible(control);
      break;
    }
  }
  if (QLineEdit *line = LineOf(control)) {
    line->setSelection(position, length);
  } else {
    auto *memo = qobject_cast<QPlainTextEdit *>(control);
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(position);
    cursor.setPosition(position + length, QTextCursor::KeepAnchor);
    memo->setTextCursor(cursor);
    memo->ensureCursorVisible();
  }
}

void FieldControls::select(int index) { select(index, 0, static_cast<int>(text(index).size())); }

namespace {

// The UTF-16 offset of the `characters`-th character of `text`, counting
// each surrogate pair as one character.
int OffsetOf(const QString &text, int characters) {
  int offset = 0;
  for (int counted = 0; counted < characters && offset < text.size(); ++counted) {
    offset += text.at(offset).isHighSurrogate() && offset + 1 < text.size() ? 2 : 1;
  }
  return offset;
}

}  // namespace

std::optional<FieldControls::Place> FieldControls::placeAt(int index, int line, int column, int length) const {
  auto *memo = qobject_cast<QPlainTextEdit *>(controls[index]);
  if (!memo) {
    const QString shown = text(index);
    const int start = OffsetOf(shown, column - 1);
    return Place{start, length > 0 ? OffsetOf(shown.mid(start), length) : static_cast<int>(shown.size())};
  }
  QTextBlock block = memo->document()->findBlockByNumber(line - 1);
  if (!block.isValid()) {
    return std::nullopt;
  }
  if (length <= 0) {
    return Place{block.position(), static_cast<int>(block.text().size())};
  }
  // Characters counted to UTF-16 units, across line breaks (one each).
  const int start = block.position() + OffsetOf(block.text(), column - 1);
  int end = start;
  int left = length;
  while (left > 0 && block.isValid()) {
    const QString rest = block.text().mid(end - block.position());
    const int characters = static_cast<int>(rest.toUcs4().size());
    end += OffsetOf(rest, std::min(left, characters));
    left -= std::min(left, characters);
    block = block.next();
    if (left > 0 && block.isValid()) {
      ++end;
      --left;
    }
  }
  return Place{start, end - start};
}

void FieldControls::selectAt(int index, int line, int column, int length, bool focus) {
  if (const std::optional<Place> place = placeAt(index, line, column, length)) {
    select(index, place->position, place->length, focus);
  }
}

void FieldControls::leaveUndoKeysToWindow() {
  for (QWidget *control : controls) {
    QWidget *editor = LineOf(control);
    if (!editor) {
      editor = control;
    }
    editor->installEventFilter(this);
  }
}

bool FieldControls::eventFilter(QObject *watched, QEvent *event) {
  // Not taking the shortcut override leaves the key to the window's
  // shortcuts; a key press that still arrives is dropped.
  if ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
      IsUndoOrRedo(static_cast<QKeyEvent *>(event))) {
    event->ignore();
    return true;
  }
  return QObject::eventFilter(watched, event);
}
