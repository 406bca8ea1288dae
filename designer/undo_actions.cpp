#include "designer/undo_actions.h"

#include <QAction>
#include <QStringList>
#include <QUndoStack>

void ShowStepsIn(QUndoStack *steps, QAction *undo, QAction *redo) {
  // Ctrl+Y is Windows' redo key, Ctrl+Shift+Z the desktops' elsewhere.
  redo->setShortcuts({redo->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  const QString undoCaption = undo->text();
  const QString redoCaption = redo->text();
  QObject::connect(steps, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
  QObject::connect(steps, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
  QObject::connect(steps, &QUndoStack::undoTextChanged, undo, [undo, undoCaption](const QString &step) {
    undo->setText(QStringList{undoCaption, step}.join(' ').trimmed());
  });
  QObject::connect(steps, &QUndoStack::redoTextChanged, redo, [redo, redoCaption](const QString &step) {
    redo->setText(QStringList{redoCaption, step}.join(' ').trimmed());
  });
}
