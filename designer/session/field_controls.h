#ifndef DESIGNER_SESSION_FIELD_CONTROLS_H_
#define DESIGNER_SESSION_FIELD_CONTROLS_H_

#include <QObject>
#include <QString>
#include <QVector>

#include <optional>
#include <string>

#include "designer/session/text_change.h"
#include "markup/settings.h"

class QWidget;

// FieldControls
//
// The form's input controls, one per field of TSearchBoxSettings and found
// by the field's name: the one place that knows the three kinds of control
// (line edit, editable combo box, memo). A field is addressed by its index
// in markup::SettingsFields.
//
// Texts come in two forms. A control's text is what the control shows, the
// memo's lines joined by LF; positions of edits and selections count in it.
// A setting is the field's text as the settings hold it: UTF-8, the memo's
// lines joined by CR LF.
class FieldControls : public QObject {
  Q_OBJECT

 public:
  explicit FieldControls(QWidget *form);

  static constexpr int Count = static_cast<int>(markup::SettingsFieldCount);
  static const markup::SettingsField &Field(int index) { return markup::SettingsFields[index]; }
  // The field's caption, for notices and undo steps.
  static QString Caption(int index);
  // The index of the field called `name`, or -1.
  static int IndexOf(const std::string &name);
  // The index of the custom code, the one memo: the field that pauses the
  // preview and the check longest, and that hot zones edit.
  static int CustomCode();

  QWidget *control(int index) const { return controls[index]; }
  // The field `widget` belongs to (a control or a part of one), or -1.
  int indexOf(const QWidget *widget) const;

  QString text(int index) const;
  // The length of that text, without reading it.
  int length(int index) const;
  // The edit that made field `index`'s text out of `before`, its text when
  // changed() was last emitted for it. The memo's is read where its
  // document says it changed, without reading a large text whole.
  TextChange lastEdit(int index, const QString &before) const;
  std::string setting(int index) const;
  // A control's `text` as field `index`'s setting, on any thread.
  static std::string SettingOf(int index, QString text);
  markup::TSearchBoxSettings read() const;

  void setText(int index, const QString &text);
  void write(const markup::TSearchBoxSettings &settings);
  // Replaces `length` characters at `position` of the control's text with
  // `text`, in place (a large memo is not set anew), and selects them.
  void replace(int index, int position, int length, const QString &text);
  // The same replacement, leaving the focus where it is and selecting
  // nothing: the memo's cursor and selection stay on the text they were on
  // (a line edit's cursor goes to its end).
  void edit(int index, int position, int length, const QString &text);
  // Several such replacements, in ascending order of position and each in
  // the text as it was before, as one change of the control: changed() is
  // emitted once, and lastEdit() gives what they did together.
  void edit(int index, const QVector<Replacement> &replacements);

  // Gives the field the focus, scrolled into view, with `length` characters
  // at `position` selected; select(index) selects the whole text. With
  // `focus` false the focus stays where it is.
  void select(int index, int position, int length, bool focus = true);
  void select(int index);
  // The same for a place given by line and column, as the code check gives
  // it: `length` characters from column `column` of line `line` (1-based,
  // counting characters, a surrogate pair one, a line break one), or the
  // whole line for a length of 0. Nothing for a line the text lacks.
  void selectAt(int index, int line, int column, int length, bool focus = true);
  // That place in the control's text, or nothing for a line it lacks.
  struct Place {
    int position = 0;
    int length = 0;
  };
  std::optional<Place> placeAt(int index, int line, int column, int length) const;

  // The controls leave the keys of undo and redo to the window's actions,
  // so that they undo the design rather than one field's typing.
  void leaveUndoKeysToWindow();

 signals:
  // The text of field `index` changed, typed or set.
  void changed(int index);

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  QVector<QWidget *> controls;
  // Where the memo's document last changed, as it reported it.
  struct Change {
    int position = 0;
    int removed = 0;
    int added = 0;
    bool known = false;
  };
  Change memoChange;
};

#endif  // DESIGNER_SESSION_FIELD_CONTROLS_H_
