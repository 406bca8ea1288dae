#ifndef DESIGNER_EDITING_COLOR_FIELDS_H_
#define DESIGNER_EDITING_COLOR_FIELDS_H_

#include <QList>
#include <QMap>
#include <QObject>
#include <QPalette>
#include <QSet>

class ColorDialog;
class DesignSession;
class QLineEdit;

// ColorFields
//
// The form's colour fields drawn as swatches: a field shows the colour its
// text names once the colour was picked, or came with a design or an undo
// (where its text names none, and in a design started anew, it looks as the
// form drew it); its text is in black or white, whichever reads on it,
// except in a field too narrow to show a code whole, a swatch alone, whose
// text is in the swatch's colour. A pick in the shared colour dialog is one
// step of the design.
class ColorFields : public QObject {
  Q_OBJECT

 public:
  ColorFields(const QList<QLineEdit *> &fields, DesignSession *session, ColorDialog *dialog, QObject *parent);

  // Runs the dialog at the colour `field` names and writes the colour
  // picked, if one is.
  void pick(QLineEdit *field);

 private:
  enum class Look { Picked, Start };
  void paint(QLineEdit *field, Look look);

  DesignSession *session;
  ColorDialog *dialog;
  QMap<QLineEdit *, QPalette> startLooks;  // as the form draws them
  QSet<QLineEdit *> swatches;               // too narrow for a code
};

#endif  // DESIGNER_EDITING_COLOR_FIELDS_H_
