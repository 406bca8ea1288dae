#ifndef DESIGNER_EDITING_PROBLEM_MARKS_H_
#define DESIGNER_EDITING_PROBLEM_MARKS_H_

#include <QObject>

class CodeChecking;
class DesignSession;
class TCodeMemo;

// ProblemMarks
//
// The problems of each check that are in the custom block, underlined in
// the memo where they are, their messages as tooltips. A check whose
// block was edited while it ran leaves the marks as they stand (they have
// followed the edits) for the next check, which those edits started; a
// design replaced takes its marks away until its first check.
class ProblemMarks : public QObject {
  Q_OBJECT

 public:
  ProblemMarks(CodeChecking *checking, DesignSession *session, TCodeMemo *memo, QObject *parent);

 private:
  void checked();

  CodeChecking *checking;
  DesignSession *session;
  TCodeMemo *memo;
  bool editedSinceStart = false;  // the custom block, since the running check took it
};

#endif  // DESIGNER_EDITING_PROBLEM_MARKS_H_
