#include "designer/editing/problem_marks.h"

#include <QVector>

#include <optional>

#include "designer/code/code_memo.h"
#include "designer/editing/code_checking.h"
#include "designer/session/design_session.h"
#include "designer/session/field_controls.h"

namespace {

CodeMark::Level LevelOf(check::Severity severity) {
  switch (severity) {
    case check::Severity::Error:
      return CodeMark::Level::Error;
    case check::Severity::Warning:
      return CodeMark::Level::Warning;
    case check::Severity::Note:
      return CodeMark::Level::Note;
  }
  return CodeMark::Level::Error;
}

}  // namespace

ProblemMarks::ProblemMarks(CodeChecking *checking, DesignSession *session, TCodeMemo *memo, QObject *parent)
    : QObject(parent), checking(checking), session(session), memo(memo) {
  connect(checking, &CodeChecking::started, this, [this] { editedSinceStart = false; });
  connect(checking, &CodeChecking::checked, this, &ProblemMarks::checked);
  connect(session, &DesignSession::edited, this, [this](const QVector<int> &fields) {
    if (fields.contains(FieldControls::CustomCode())) editedSinceStart = true;
  });
  connect(session, &DesignSession::replaced, this, [this] {
    editedSinceStart = true;
    this->memo->setMarks({});
  });
}

void ProblemMarks::checked() {
  if (editedSinceStart) return;
  QVector<CodeMark> marks;
  for (const check::Problem &problem : checking->problems()) {
    if (!problem.field.empty()) continue;
    if (const std::optional<FieldControls::Place> place =
            session->fields()->placeAt(FieldControls::CustomCode(), problem.line, problem.column, problem.length)) {
      marks.append({place->position, place->length, LevelOf(problem.severity), QString::fromStdString(problem.message)});
    }
  }
  memo->setMarks(marks);
}
