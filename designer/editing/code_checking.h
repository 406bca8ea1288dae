#ifndef DESIGNER_EDITING_CODE_CHECKING_H_
#define DESIGNER_EDITING_CODE_CHECKING_H_

#include <QList>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <functional>
#include <vector>

#include "check/check.h"
#include "check/problem_groups.h"
#include "markup/settings.h"

class CheckPanel;
class QAction;
class DesignSession;
class QTimer;
class TBrowserPane;

// CodeChecking
//
// The code check run on its own while the seller edits: a while after the
// design last changed (longer for a larger custom block), on a thread of its
// own, so that typing never waits for it. What it found is one line in a
// strip at the top of the pane ("代码检查：1 个错误，2 个警告 · 查看"); 查看
// opens the list as a panel below the strip (CheckPanel), one entry per
// group of problems of one code and one cause, "第 N 行：…" for the custom
// block ("第 26、27、28 … 行，共 12 处：…" for a group) and the field's name
// for another field. Choosing an entry selects what it is about, the first
// of a group, and choosing it again the next, in turn: that text in
// 自定义代码 (its whole line where no narrower part is known), or the field.
// A click gives that field the focus; Enter leaves it in the list, for the
// next step.
class CodeChecking : public QObject {
  Q_OBJECT

 public:
  using Checker = std::function<std::vector<check::Problem>(const markup::TSearchBoxSettings &,
                                                            const std::vector<check::ImagePlace> &)>;

  CodeChecking(DesignSession *session, TBrowserPane *pane, QObject *parent);
  ~CodeChecking() override;

  // What checks a design, on the check's own thread: check::CheckDesign()
  // unless tests or benchmarks put in another.
  void setChecker(Checker checker);
  // What the list's entry for `group` of `problems` offers as actions at
  // its end (the check's fixes), made as children of `owner`, which lives
  // as long as the entries do.
  using EntryActions = std::function<QList<QAction *>(const std::vector<check::Problem> &problems,
                                                      const check::ProblemGroup &group, QObject *owner)>;
  void setEntryActions(EntryActions actions) { entryActions = std::move(actions); }
  // Where the pane laid out the block's images, for the box's place over
  // their hot zones; checks again when it changed.
  void setImagePlaces(std::vector<check::ImagePlace> places);

  // The problems of the last check that came back, and their groups.
  const std::vector<check::Problem> &problems() const { return found; }
  const std::vector<check::ProblemGroup> &groups() const { return grouped; }
  // The strip's text for `problems`, without its action.
  static QString Summary(const std::vector<check::Problem> &problems);

  // The list's entries, one per group, in order: the place, "：", the message.
  QStringList entries() const;
  CheckPanel *panel() const { return list; }
  // Opens the list, its first entry current, the focus in it.
  void showList();
  // Selects the next problem of group `group` (its first, the first time).
  void choose(int group, bool focus = true);
  // Selects what problem `index` of problems() is about.
  void select(int index, bool focus = true);

 signals:
  // A check took the design as it now stands, to check it on its thread.
  void started();
  // A check came back; its problems are problems().
  void checked();

 private:
  void start();
  void done(int run, std::vector<check::Problem> problems);
  void fillList(bool keepCurrent);

  DesignSession *session;
  TBrowserPane *pane;
  CheckPanel *list;
  EntryActions entryActions;
  QObject *actionOwner = nullptr;  // the actions of the entries shown
  Checker checker;
  QTimer *pace;
  QThreadPool worker;  // one thread, below the window's priority
  int runs = 0;        // checks started, so that only the last one's answer counts
  bool busy = false;   // a check is under way
  bool again = false;  // the design changed while it was
  std::vector<check::ImagePlace> imagePlaces;
  std::vector<check::Problem> found;
  std::vector<check::ProblemGroup> grouped;
  std::vector<int> steps;  // by group, the member last chosen, or -1
};

#endif  // DESIGNER_EDITING_CODE_CHECKING_H_
