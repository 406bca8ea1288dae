#ifndef DESIGNER_EDITING_CODE_CHECKING_H_
#define DESIGNER_EDITING_CODE_CHECKING_H_

#include <QObject>
#include <QString>
#include <QThreadPool>

#include <functional>
#include <vector>

#include "check/check.h"
#include "markup/settings.h"

class DesignSession;
class QTimer;
class TBrowserPane;

// CodeChecking
//
// The code check run on its own while the seller edits: a while after the
// design last changed (longer for a larger custom block), on a thread of its
// own, so that typing never waits for it. What it found is one line in a
// strip at the top of the pane ("代码检查：1 个错误，2 个警告 · 查看"); 查看
// lists the problems, "第 N 行：…" for the custom block and the field's name
// for another field, and choosing one selects what it is about: that line's
// text in 自定义代码 (its whole line where no narrower part is known), or the
// field.
class CodeChecking : public QObject {
  Q_OBJECT

 public:
  using Checker = std::function<std::vector<check::Problem>(const markup::TSearchBoxSettings &)>;

  CodeChecking(DesignSession *session, TBrowserPane *pane, QObject *parent);
  ~CodeChecking() override;

  // What checks a design, on the check's own thread: check::CheckDesign()
  // unless tests or benchmarks put in another.
  void setChecker(Checker checker);

  // The problems of the last check that came back.
  const std::vector<check::Problem> &problems() const { return found; }
  // The strip's text for `problems`, without its action.
  static QString Summary(const std::vector<check::Problem> &problems);

  // The list 查看 opens, one entry per problem, in order.
  QStringList entries() const;
  // Selects what problem `index` of problems() is about.
  void select(int index);

 signals:
  // A check took the design as it now stands, to check it on its thread.
  void started();
  // A check came back; its problems are problems().
  void checked();

 private:
  void start();
  void done(int run, std::vector<check::Problem> problems);
  void showList();

  DesignSession *session;
  TBrowserPane *pane;
  Checker checker;
  QTimer *pace;
  QThreadPool worker;  // one thread, below the window's priority
  int runs = 0;        // checks started, so that only the last one's answer counts
  bool busy = false;   // a check is under way
  bool again = false;  // the design changed while it was
  std::vector<check::Problem> found;
};

#endif  // DESIGNER_EDITING_CODE_CHECKING_H_
