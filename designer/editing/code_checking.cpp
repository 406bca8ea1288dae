#include "designer/editing/code_checking.h"

#include <QTimer>

#include <algorithm>
#include <set>
#include <utility>

#include "designer/editing/check_panel.h"
#include "designer/pane_host/browser_pane.h"
#include "designer/session/design_session.h"
#include "designer/session/field_controls.h"

namespace {

const QString kOwner = QStringLiteral("check");

// How long the design rests before it is checked: a check of a large block
// takes a while, so a larger block waits longer.
int PaceMs(int blockLength) { return std::min(1500, 400 + blockLength / 2048); }

// Lines listed before the count takes over.
constexpr int kListedLines = 3;

QString PlaceOf(const check::Problem &problem) {
  const int field = FieldControls::IndexOf(problem.field);
  return field >= 0 ? QStringLiteral("“%1”").arg(FieldControls::Caption(field))
                    : QStringLiteral("第 %1 行").arg(problem.line);
}

CheckPanel::Kind KindOf(check::Severity severity) {
  switch (severity) {
    case check::Severity::Error:
      return CheckPanel::Kind::Error;
    case check::Severity::Warning:
      return CheckPanel::Kind::Warning;
    case check::Severity::Note:
      return CheckPanel::Kind::Note;
  }
  return CheckPanel::Kind::Error;
}

// "第 26、27、28 … 行，共 12 处" for a group of the custom block, the
// field's caption for one of another field, a member's own place for one.
QString GroupPlace(const std::vector<check::Problem> &problems, const check::ProblemGroup &group) {
  const check::Problem &first = problems[group.members.front()];
  if (group.members.size() == 1 || !first.field.empty()) return PlaceOf(first);
  std::set<int> lines;
  for (std::size_t member : group.members) lines.insert(problems[member].line);
  QStringList shown;
  for (int line : lines) {
    if (shown.size() == kListedLines) break;
    shown << QString::number(line);
  }
  return QStringLiteral("第 %1%2 行，共 %3 处")
      .arg(shown.join(QStringLiteral("、")), lines.size() > kListedLines ? QStringLiteral(" …") : QString())
      .arg(group.members.size());
}

}  // namespace

CodeChecking::CodeChecking(DesignSession *session, TBrowserPane *pane, QObject *parent)
    : QObject(parent),
      session(session),
      pane(pane),
      list(new CheckPanel),
      checker([](const markup::TSearchBoxSettings &settings, const std::vector<check::ImagePlace> &layout) {
        return check::CheckDesign(settings, layout);
      }) {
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
  pane->setPanel(list);
  connect(list, &CheckPanel::chosen, this, [this](int group, bool byKeyboard) { choose(group, !byKeyboard); });
  connect(list, &CheckPanel::placeChosen, this, [this](int group, int member) {
    steps[static_cast<std::size_t>(group)] = member;
    list->markChosen(group, member);
    select(static_cast<int>(grouped[static_cast<std::size_t>(group)].members[static_cast<std::size_t>(member)]));
  });
  // The strip stands from the start, so that the page does not move when
  // the first check comes back.
  pane->showNotice(kOwner, QStringLiteral("代码检查：正在检查…"), QString(), TBrowserPane::Look::Status);
  later();
}

// A check under way finishes on its thread; its answer goes nowhere.
CodeChecking::~CodeChecking() { worker.waitForDone(); }

void CodeChecking::setChecker(Checker replacement) { checker = std::move(replacement); }

void CodeChecking::setImagePlaces(std::vector<check::ImagePlace> places) {
  const auto same = [](const check::ImagePlace &a, const check::ImagePlace &b) {
    return a.offset == b.offset && a.left == b.left && a.top == b.top;
  };
  if (std::equal(places.begin(), places.end(), imagePlaces.begin(), imagePlaces.end(), same)) return;
  imagePlaces = std::move(places);
  start();
}

void CodeChecking::start() {
  if (busy) {
    again = true;
    return;
  }
  busy = true;
  again = false;
  const int run = ++runs;
  emit started();
  worker.start([this, run, design = session->snapshot(), layout = imagePlaces, check = checker] {
    std::vector<check::Problem> problems = check(design(), layout);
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
  grouped = check::GroupProblems(found);
  steps.assign(grouped.size(), -1);
  pane->showNotice(kOwner, Summary(found), found.empty() ? QString() : QStringLiteral("查看"),
                   TBrowserPane::Look::Status);
  if (!list->isHidden()) {
    if (found.empty()) {
      list->hide();
    } else {
      fillList(true);
    }
  }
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
  for (const check::ProblemGroup &group : grouped) {
    entries << GroupPlace(found, group) + QStringLiteral("：") +
                   QString::fromStdString(found[group.members.front()].message);
  }
  return entries;
}

void CodeChecking::fillList(bool keepCurrent) {
  QList<CheckPanel::Entry> entries;
  for (const check::ProblemGroup &group : grouped) {
    const check::Problem &first = found[group.members.front()];
    CheckPanel::Entry entry;
    entry.kind = KindOf(first.severity);
    entry.place = GroupPlace(found, group);
    entry.message = QString::fromStdString(first.message);
    entry.code = QString::fromStdString(first.code);
    if (group.members.size() > 1) {
      for (std::size_t member : group.members) entry.places << PlaceOf(found[member]);
    }
    entries << entry;
  }
  list->setEntries(entries, keepCurrent);
  delete actionOwner;
  actionOwner = new QObject(this);
  if (entryActions) {
    for (std::size_t group = 0; group < grouped.size(); ++group) {
      list->setActions(static_cast<int>(group), entryActions(found, grouped[group], actionOwner));
    }
  }
}

void CodeChecking::showList() {
  if (found.empty()) {
    return;
  }
  fillList(false);
  list->show();
  list->setFocus(Qt::OtherFocusReason);
}

void CodeChecking::choose(int group, bool focus) {
  if (group < 0 || group >= static_cast<int>(grouped.size())) {
    return;
  }
  const std::vector<std::size_t> &members = grouped[static_cast<std::size_t>(group)].members;
  int &step = steps[static_cast<std::size_t>(group)];
  step = (step + 1) % static_cast<int>(members.size());
  if (members.size() > 1) list->markChosen(group, step);
  select(static_cast<int>(members[static_cast<std::size_t>(step)]), focus);
}

void CodeChecking::select(int index, bool focus) {
  if (index < 0 || index >= static_cast<int>(found.size())) {
    return;
  }
  const check::Problem &problem = found[static_cast<std::size_t>(index)];
  FieldControls *fields = session->fields();
  const int field = FieldControls::IndexOf(problem.field);
  if (field >= 0) {
    fields->select(field, 0, static_cast<int>(fields->text(field).size()), focus);
    return;
  }
  fields->selectAt(FieldControls::CustomCode(), problem.line, problem.column, problem.length, focus);
}
