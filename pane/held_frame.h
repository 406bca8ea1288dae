#ifndef PANE_HELD_FRAME_H_
#define PANE_HELD_FRAME_H_

#include <QObject>

class QLabel;
class QTimer;
class QWebEngineView;

// HeldFrame
//
// The last frame of the page a view shows, held over the view while the same
// page loads anew, so that a reload never shows a blank page: the engine
// drops the old document's frame before the new one paints. The hold ends
// once the new document has painted something that is not blank, or a while
// after it is parsed in any case (its images may never come), or at once
// when the view is resized or sent elsewhere.
class HeldFrame : public QObject {
  Q_OBJECT

 public:
  explicit HeldFrame(QWebEngineView *view);

  // Shows the view's present frame over it until the document that replaces
  // the present one has painted.
  void hold();
  // The new document is parsed, or failed to load.
  void loaded(bool ok);
  void release();

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  void make();
  void releaseWhenPainted();
  bool holding() const;

  QWebEngineView *view;
  QLabel *frame = nullptr;
  QTimer *limit = nullptr;  // ends the hold a while after the load, painted or not
  QTimer *check = nullptr;  // looks at the view's frame a moment after it painted
  QObject *watchedProxy = nullptr;
  bool askingDocument = false;   // whether the new document has made a frame yet
  bool documentPainted = false;  // it has: the next paint of the view shows it
  bool grabbing = false;         // the view paints for a look at its frame, not anew
};

#endif  // PANE_HELD_FRAME_H_
