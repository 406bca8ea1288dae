#include "designer/editing/code_checking.h"

#include <QCursor>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextBlock>
#include <QTimer>

#include <algorithm>
#include <utility>

#include "designer/pane_host/browser_pane.h"
#include "designer/session/design_session.h"
#include "designer/session/field_controls.h"

namespace {

const QString kOwner = QStringLiteral("check");

// How long the design rests before it is checked: a check of a large block
// takes a while, so a larger block waits longer.
int PaceMs(int blockLength) { return std::min(1500, 400 + blockLength / 2048); }

// The UTF-16 offset of the `characters`-th character of `text`, counting
// each surrogate pair as one character.
int OffsetOf(const QString &text, int characters) {
  int offset = 0;
  for (int counted = 0; counted < characters && offset < text.size(); ++counted) {
    offset += text.at(offset).isHighSurrogate() && offset + 1 < text.size() ? 2 : 1;
  }
  return offset;
}

}  // namespace

CodeChecking::CodeChecking(DesignSession *session, TBrowserPane *pane, QObject *parent)
    : QObject(parent), session(session), pane(pane), checker([](const markup::TSearchBoxSettings &settings) { return check::CheckDesign(settings); }) {
  worker.setMaxThreadCount(1);
  worker.setThreadPriority(QThread::LowPriority);
  pace = new QTimer(this);
  pace->setSingleShot(true);
  connect(pace, &QTimer::timeout, this, &CodeChecking::start);
  const auto later = [this] {
    const int block = FieldControls::CustomCode();
    pace->start(PaceMs(this->session->fields()->length(block)));
  };
  connect(session, &DesignSession::edited, this, later);
  connect(session, &DesignSession::replaced, this, later);
  connect(pane, &TBrowserPane::noticeActionTriggered, this, [this](const QString &owner) {
    if (owner == kOwner) {
      showList();
    }
  });
  // The strip stands from the start, so that the page does not move when
  // the first check comes back.
  pane->showNotice(kOwner, QStringLiteral("代码检查：正在检查…"), QString(), TBrowserPane::Look::Status);
  later();
}

// A check under way finishes on its thread; its answer goes nowhere.
CodeChecking::~CodeChecking() { worker.waitForDone(); }

void CodeChecking::setChecker(Checker replacement) { checker = std::move(replacement); }

void CodeChecking::start() {
  if (busy) {
    again = true;
    return;
  }
  busy = true;
  again = false;
  const int run = ++runs;
  worker.start([this, run, design = session->snapshot(), check = checker] {
    std::vector<check::Problem> problems = check(design());
    QMetaObject::invokeMethod(
        this, [this, run, problems = std::move(problems)]() mutable { done(run, std::move(problems)); },
        Qt::QueuedConnection);
  });
}

void CodeChecking::done(int run, std::vector<check::Problem> problems) {
  busy = false;
  if (again) {
    start();  // the answer is of a design that is no longer the seller's
    return;
  }
  if (run != runs) {
    return;
  }
  found = std::move(problems);
  pane->showNotice(kOwner, Summary(found), found.empty() ? QString() : QStringLiteral("查看"),
                   TBrowserPane::Look::Status);
  emit checked();
}

QString CodeChecking::Summary(const std::vector<check::Problem> &problems) {
  int counts[3] = {0, 0, 0};
  for (const check::Problem &problem : problems) {
    ++counts[static_cast<int>(problem.severity)];
  }
  QStringList parts;
  const char *const kinds[] = {"个错误", "个警告", "个提示"};
  for (int kind = 0; kind < 3; ++kind) {
    if (counts[kind] > 0) {
      parts << QStringLiteral("%1 %2").arg(counts[kind]).arg(QString::fromUtf8(kinds[kind]));
    }
  }
  return QStringLiteral("代码检查：") + (parts.isEmpty() ? QStringLiteral("没有发现问题") : parts.join(QStringLiteral("，")));
}

QStringList CodeChecking::entries() const {
  QStringList entries;
  for (const check::Problem &problem : found) {
    const int field = FieldControls::IndexOf(problem.field);
    const QString place = field >= 0 ? QStringLiteral("“%1”").arg(FieldControls::Caption(field))
                                     : QStringLiteral("第 %1 行").arg(problem.line);
    entries << place + QStringLiteral("：") + QString::fromStdString(problem.message);
  }
  return entries;
}

void CodeChecking::showList() {
  QMenu list;
  list.setObjectName(QStringLiteral("wb1CheckList"));
  list.setToolTipsVisible(true);
  const QStyle::StandardPixmap icons[] = {QStyle::SP_MessageBoxCritical, QStyle::SP_MessageBoxWarning,
                                          QStyle::SP_MessageBoxInformation};
  const QStringList texts = entries();
  for (int i = 0; i < texts.size(); ++i) {
    QAction *entry = list.addAction(pane->style()->standardIcon(icons[static_cast<int>(found[i].severity)]),
                                    texts[i]);
    entry->setToolTip(QString::fromStdString(found[i].code));
    entry->setData(i);
  }
  // Selected once the list is gone, so that the focus goes where the
  // problem is.
  const QRect strip = pane->noticeGeometry(kOwner);
  if (const QAction *chosen = list.exec(pane->mapToGlobal(strip.isEmpty() ? QPoint() : strip.bottomLeft()))) {
    select(chosen->data().toInt());
  }
}

void CodeChecking::select(int index) {
  if (index < 0 || index >= static_cast<int>(found.size())) {
    return;
  }
  const check::Problem &problem = found[static_cast<std::size_t>(index)];
  FieldControls *fields = session->fields();
  const int field = FieldControls::IndexOf(problem.field);
  if (field >= 0) {
    fields->select(field);
    return;
  }
  const int block = FieldControls::CustomCode();
  const QTextDocument *document = qobject_cast<QPlainTextEdit *>(fields->control(block))->document();
  QTextBlock line = document->findBlockByNumber(problem.line - 1);
  if (!line.isValid()) {
    return;
  }
  if (problem.length <= 0) {
    fields->select(block, line.position(), static_cast<int>(line.text().size()));
    return;
  }
  // Characters counted to UTF-16 units, across line breaks (one each).
  const int start = line.position() + OffsetOf(line.text(), problem.column - 1);
  int end = start;
  int left = problem.length;
  while (left > 0 && line.isValid()) {
    const QString rest = line.text().mid(end - line.position());
    const int characters = static_cast<int>(rest.toUcs4().size());
    end += OffsetOf(rest, std::min(left, characters));
    left -= std::min(left, characters);
    line = line.next();
    if (left > 0 && line.isValid()) {
      ++end;
      --left;
    }
  }
  fields->select(block, start, end - start);
}
