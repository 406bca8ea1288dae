#ifndef DESIGNER_UNDO_ACTIONS_H_
#define DESIGNER_UNDO_ACTIONS_H_

class QAction;
class QUndoStack;

// ShowStepsIn()
//
// Keeps `undo` and `redo` enabled only when `steps` has a step to undo or
// redo, each captioned with the step it takes after its own caption (撤销
// becomes "撤销 修改热词"). Ctrl+Shift+Z redoes as well as `redo`'s own key.
void ShowStepsIn(QUndoStack *steps, QAction *undo, QAction *redo);

#endif  // DESIGNER_UNDO_ACTIONS_H_
