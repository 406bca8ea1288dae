#ifndef BENCH_DESIGNER_FORM_ALONE_PANE_HOST_BROWSER_PANE_H_
#define BENCH_DESIGNER_FORM_ALONE_PANE_HOST_BROWSER_PANE_H_

// The form alone's browser pane: a plain widget where the designer's pane
// is, so that the form compiles from the designer's own .ui with nothing of
// the pane's behaviour.

#include <QWidget>

class TBrowserPane : public QWidget {
 public:
  using QWidget::QWidget;
};

#endif  // BENCH_DESIGNER_FORM_ALONE_PANE_HOST_BROWSER_PANE_H_
