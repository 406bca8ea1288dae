#ifndef DESIGNER_EDITING_BOX_PLACING_H_
#define DESIGNER_EDITING_BOX_PLACING_H_

#include <QObject>
#include <QVector>

#include <optional>

#include "designer/pane_host/pane_module.h"
#include "markup/commands.h"

class DesignSession;
class TBrowserPane;

// BoxPlacing
//
// The search box placed and sized by hand on the preview page: a drag's
// release and the arrow keys' steps write 右边距 and 顶边距 as one undo step,
// a handle's release 文本框宽度 or 按钮宽度 with 右边距, or 搜索框高度; the pane is told the
// margins and sizes the box stands at and whether it may move, which it may
// not while a number the preview reads is none (a notice then names the
// field, once the seller tries). The numbers of the design are read once
// per change of it.
class BoxPlacing : public QObject {
  Q_OBJECT

 public:
  BoxPlacing(DesignSession *session, TBrowserPane *pane, QObject *parent);

  // What the pane's bridge reports; where the box stands once placed, or
  // nothing when the window refuses and the box goes back.
  std::optional<BoxSpot> dropped(const BoxDrop &drop);
  std::optional<BoxSpot> nudged(double dx, double dy);
  void blocked();
  // A handle's release: the field it sets, and 右边距 with a width so that
  // the box's left edge stays, written as one undo step; the field's new
  // number and where the box stands, or nothing when the window refuses.
  std::optional<BoxSized> resized(const BoxResize &resize);

  // A preview was shown: the hint on dragging, until the box was dragged.
  void previewShown();

  // How many times the design's numbers were read so far.
  int numbersRead() const { return reads; }

 private:
  const markup::PreviewNumbers &numbers();
  std::optional<BoxSpot> place(int right, int top, int mergeKey);
  BoxSpot spot();
  void showMargins();

  DesignSession *session;
  TBrowserPane *pane;
  markup::PreviewNumbers known;
  bool knownStale = true;
  int reads = 0;
  bool hintDone = false;  // the hint was shown and the box dragged or sized since
};

#endif  // DESIGNER_EDITING_BOX_PLACING_H_
