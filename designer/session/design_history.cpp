#include "designer/session/design_history.h"

#include <QUndoCommand>

#include <algorithm>
#include <utility>

#include "designer/session/field_controls.h"

namespace {

bool EditsAFieldTwice(const QVector<QPair<int, TextChange>> &edits) {
  for (qsizetype i = 0; i < edits.size(); ++i) {
    for (qsizetype j = i + 1; j < edits.size(); ++j) {
      if (edits[i].first == edits[j].first) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace

// One step: edits of one or more fields, in the order they were made.
class DesignHistory::Step : public QUndoCommand {
 public:
  Step(DesignHistory *history, const QString &text, QVector<QPair<int, TextChange>> edits, int key)
      : QUndoCommand(text), history(history), edits(std::move(edits)), key(key), run(history->run) {}

  int id() const override { return key; }

  void undo() override {
    for (auto edit = edits.crbegin(); edit != edits.crend(); ++edit) {
      history->apply(edit->first, edit->second, false);
    }
  }

  void redo() override {
    // The first redo comes as the step is pushed, after the user made it.
    if (done) {
      for (const auto &[index, edit] : edits) {
        history->apply(index, edit, true);
      }
    }
    done = true;
  }

  bool mergeWith(const QUndoCommand *other) override {
    const auto *next = static_cast<const Step *>(other);
    // Edits are composed field by field: a step with two edits of one field
    // (several places changed in place) stays a step of its own.
    if (next->run != run || EditsAFieldTwice(edits) || EditsAFieldTwice(next->edits)) {
      return false;
    }
    for (const auto &[index, edit] : next->edits) {
      auto mine = std::find_if(edits.begin(), edits.end(), [&](const auto &e) { return e.first == index; });
      if (mine == edits.end()) {
        edits.append({index, edit});
      } else {
        mine->second = Compose(mine->second, edit, history->texts[index]);
      }
    }
    // Typing that ends where it began is no step at all.
    setObsolete(std::all_of(edits.cbegin(), edits.cend(), [](const auto &e) { return e.second.isEmpty(); }));
    return true;
  }

 private:
  DesignHistory *history;
  QVector<QPair<int, TextChange>> edits;
  int key;
  int run;
  bool done = false;
};

// One switch turned: its state after the step, and before it.
class DesignHistory::SwitchStep : public QUndoCommand {
 public:
  SwitchStep(const QString &text, bool on, std::function<void(bool)> set)
      : QUndoCommand(text), on(on), set(std::move(set)) {}

  void undo() override { set(!on); }
  void redo() override { set(on); }

 private:
  bool on;
  std::function<void(bool)> set;
};

DesignHistory::DesignHistory(FieldControls *controls, QObject *parent)
    : QObject(parent), controls(controls) {
  for (int index = 0; index < FieldControls::Count; ++index) {
    texts.append(controls->text(index));
  }
  connect(controls, &FieldControls::changed, this, &DesignHistory::record);
}

void DesignHistory::restart(const std::function<void()> &write, bool clean) {
  applying = true;
  write();
  applying = false;
  // clear() leaves an empty stack's clean state as it was: after a design
  // brought back unsaved, the next design would never be clean again.
  steps.clear();
  if (clean) {
    steps.setClean();
  } else {
    steps.resetClean();
  }
  ++run;
}

void DesignHistory::change(const QString &text, const QVector<QPair<int, QString>> &values, int mergeKey) {
  makeStep(text, mergeKey, [&] {
    for (const auto &[index, value] : values) {
      controls->setText(index, value);
    }
  });
}

void DesignHistory::changeInPlace(const QString &text, int index, const QVector<Replacement> &replacements,
                                  int mergeKey) {
  makeStep(text, mergeKey, [&] { controls->edit(index, replacements); });
}

// What `write` does to the fields, as one step.
void DesignHistory::makeStep(const QString &text, int mergeKey, const std::function<void()> &write) {
  if (mergeKey < 0 || mergeKey != lastKey) {
    ++run;
  }
  QVector<QPair<int, TextChange>> edits;
  gathering = &edits;
  write();
  gathering = nullptr;
  if (!edits.isEmpty()) {
    steps.push(new Step(this, text, edits, mergeKey));
  }
  lastKey = mergeKey;
  if (mergeKey < 0) {
    ++run;
  }
}

void DesignHistory::turn(const QString &text, bool on, std::function<void(bool)> set) {
  breakTyping();
  steps.push(new SwitchStep(text, on, std::move(set)));
  breakTyping();
}

void DesignHistory::setSaved() {
  steps.setClean();
  ++run;
}

void DesignHistory::record(int index) {
  const TextChange edit = controls->lastEdit(index, texts[index]);
  texts[index].replace(edit.position, edit.before.size(), edit.after);
  if (applying || edit.isEmpty()) {
    return;
  }
  if (gathering) {
    gathering->append({index, edit});
    return;
  }
  lastKey = -1;
  steps.push(new Step(this, QStringLiteral("修改") + FieldControls::Caption(index), {{index, edit}}, index));
}

void DesignHistory::apply(int index, const TextChange &edit, bool forward) {
  const QString &from = forward ? edit.before : edit.after;
  const QString &to = forward ? edit.after : edit.before;
  applying = true;
  controls->replace(index, edit.position, static_cast<int>(from.size()), to);
  applying = false;
  emit applied(index);
}
