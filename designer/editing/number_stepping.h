#ifndef DESIGNER_EDITING_NUMBER_STEPPING_H_
#define DESIGNER_EDITING_NUMBER_STEPPING_H_

#include <QHash>
#include <QObject>

class FieldControls;

// NumberStepping
//
// The form's number fields (the widths, heights, margins and the border
// width) stepped from the keyboard and the wheel: Up adds 1 and Down takes 1
// (10 with Shift), and a wheel notch over the field that has the focus does
// the same, as if the seller had typed the new number: the live preview
// follows, and a run of steps in one field is one undo step with the typing
// in it. A field that holds no whole number (or one past an int) is left
// alone, and the keys and the wheel do there what they did.
//
// Example: 文本框宽度 holding "200", with the focus: Up, Up, Shift+Down
// leave "192"; one undo gives "200" back.
class NumberStepping : public QObject {
  Q_OBJECT

 public:
  explicit NumberStepping(FieldControls *fields);

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  bool step(int index, int steps);

  FieldControls *fields;
  QHash<QObject *, int> editors;  // each number field's widgets, with its field
  int wheelRest = 0;              // the wheel's turn short of a notch
};

#endif  // DESIGNER_EDITING_NUMBER_STEPPING_H_
