#ifndef DESIGNER_SESSION_DESIGN_HISTORY_H_
#define DESIGNER_SESSION_DESIGN_HISTORY_H_

#include <QObject>
#include <QPair>
#include <QString>
#include <QUndoStack>
#include <QVector>

#include <functional>

#include "designer/session/text_change.h"

class FieldControls;

// DesignHistory
//
// The design's undo history over the form's fields. Every change of a field
// becomes a step that keeps only the edit (TextChange), not the design.
// Typing in one field is one step until another field changes, the focus
// leaves the field or the design is saved; a change the window makes as one
// act (a colour pick, a placement of the box) is one step of its own. Undo
// and redo write the field back through the controls and select what
// changed. The stack is clean at the saved design.
class DesignHistory : public QObject {
  Q_OBJECT

 public:
  DesignHistory(FieldControls *controls, QObject *parent);

  QUndoStack *stack() { return &steps; }

  // Starts a new history from the fields as `write` leaves them, recording
  // nothing of what it writes; clean unless `clean` is false (a design
  // brought back unsaved).
  void restart(const std::function<void()> &write, bool clean = true);

  // Sets fields as one step named `text`. Consecutive steps with the same
  // `mergeKey` (0 or more) merge into one; -1 merges with nothing.
  void change(const QString &text, const QVector<QPair<int, QString>> &values, int mergeKey = -1);
  // Replaces parts of field `index`'s text in place as one step named
  // `text`, merging as change() does: `replacements` in ascending order of
  // position, not overlapping, each in the text as it was before. A large
  // memo is not set anew, and nothing is selected or focused.
  void changeInPlace(const QString &text, int index, const QVector<Replacement> &replacements, int mergeKey = -1);

  // A switch of the design turned to `on` as one step named `text`, apart
  // from any typing: `set` is given the switch's state as the step is made,
  // undone and redone. Every switch of the design is one use of it.
  void turn(const QString &text, bool on, std::function<void(bool)> set);

  // The next change starts a new step.
  void breakTyping() { ++run; }

  // The design was saved as the fields stand: the clean state, and nothing
  // merges across it.
  void setSaved();

  // Keys of change() steps that merge, kept apart from the fields' indexes.
  static constexpr int NudgeKey = 1000;      // the box's arrow-key steps
  static constexpr int ZoneNudgeKey = 1001;  // a hot zone's

 signals:
  // Undo or redo wrote field `index` back.
  void applied(int index);

 private:
  class Step;
  class SwitchStep;
  void makeStep(const QString &text, int mergeKey, const std::function<void()> &write);
  void record(int index);
  void apply(int index, const TextChange &edit, bool forward);

  FieldControls *controls;
  QUndoStack steps;
  QVector<QString> texts;  // each field's text as the history last saw it
  int run = 0;             // steps merge only within one run
  int lastKey = -1;        // the merge key of the last change()
  bool applying = false;   // undo, redo and restart write the fields
  QVector<QPair<int, TextChange>> *gathering = nullptr;  // change() collects its edits here
};

#endif  // DESIGNER_SESSION_DESIGN_HISTORY_H_
