#ifndef DESIGNER_COLOR_DIALOG_H_
#define DESIGNER_COLOR_DIALOG_H_

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QRgb>
#include <array>

class QColorDialog;
class QWidget;

// ColorDialog
//
// The window's one colour dialog, shared by every colour field. It opens at
// the colour it is given or the last confirmed colour (black at first), and its sixteen custom colours
// start empty, are offered again after a confirmed pick and lose whatever a
// cancelled run changed. Qt keeps custom colours application-wide, edits them
// while the dialog is open and saves them in its settings at exit, so this
// class keeps its own and lends them to Qt only while the dialog runs.
// Qt's dialog, a few milliseconds of widgets, is made at the first pick
// rather than with the window.
class ColorDialog : public QObject {
  Q_OBJECT

 public:
  explicit ColorDialog(QWidget *owner);

  // Runs the dialog modally, at `start` when it is a colour, else at the
  // last confirmed one. Returns true when the user confirmed a colour, which
  // color() then gives; on cancel nothing of the state changes.
  bool pick(const QColor &start = QColor());

  QColor color() const { return confirmedColor; }
  QRgb customColorAt(int index) const { return customColors[static_cast<std::size_t>(index)]; }

 private:
  using Customs = std::array<QRgb, 16>;
  static Customs qtCustoms();
  static void setQtCustoms(const Customs &colors);

  QWidget *owner;
  QPointer<QColorDialog> dialog;
  QColor confirmedColor = Qt::black;
  Customs customColors;
};

#endif  // DESIGNER_COLOR_DIALOG_H_
