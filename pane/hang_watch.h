#ifndef PANE_HANG_WATCH_H_
#define PANE_HANG_WATCH_H_

#include <QElapsedTimer>
#include <QObject>

#include <functional>

class QTimer;
class QWebEnginePage;

// HangWatch
//
// Watches a page from the pane's own script world (watch_script.js): while
// it is asked to, it asks the document a few times a second how it stands
// and hands each answer on. The pane's world runs on the page's one thread,
// beside the page's own scripts, so a script that never returns leaves the
// questions unanswered: a page that runs its scripts (judging) and has not
// answered for a second and a half, all the while keeping its process busy
// on the processor, is taken as hung, and its page process is ended, as a
// browser does for a page the user gives up on, so that the next load
// starts a fresh one. Nothing waits for an answer: one comes back to the window's event
// loop, or none does.
//
// Example: with setJudging(true), a document stuck in `while (true) {}`
// calls `hung` within 1.75 s of its last answer, and its process ends; one
// waiting for its images does not.
class HangWatch : public QObject {
  Q_OBJECT

 public:
  // What the document said: the load it belongs to (as the view numbered it
  // for the document), whether it is parsed, and whether it holds scripts
  // of its own.
  struct Answer {
    int load = 0;
    bool parsed = false;
    bool holdsScripts = false;
  };

  HangWatch(QWebEnginePage *page, std::function<void(const Answer &)> answered, std::function<void()> hung);

  // Asks while a load is under way, quickly, so that its document is known
  // once parsed, or while the page is judged.
  void setLoading(bool loading);
  void setJudging(bool judging);
  // Asks once, now.
  void ask();
  // A load starts: the page has a second and a half from now, as after an
  // answer.
  void restart();
  // The page's process ended: a fresh one is judged from the first look at
  // it.
  void processEnded();

 private:
  void tick();
  void follow();

  QWebEnginePage *page;
  std::function<void(const Answer &)> answered;
  std::function<void()> hung;
  QTimer *asking;
  QElapsedTimer sinceAnswer;
  qint64 answerPid = 0;           // the page process at the last answer
  qint64 answerProcessorMs = -1;  // and the processor time it had used
  bool loading = false;
  bool judging = false;
};

#endif  // PANE_HANG_WATCH_H_
