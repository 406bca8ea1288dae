/*
 * Offers actions for a group of check problems and carries out the chosen one on the design. An
 * action keeps a copy of the group's first problem rather than a finished fix, and looks the fix
 * up again when triggered, so that its offsets fit the current text. Listed fixes, uploaded image
 * addresses and new zone links all end in apply(), which turns offsets in the stored text into
 * control positions and hands the session one change.
 */
#include "designer/editing/code_fixing.h"

#include <QAction>
#include <QVector>

#include <string>

#include "design/image_maps.h"
#include "design/zone_edits.h"
#include "designer/session/design_session.h"
#include "designer/session/field_controls.h"

CodeFixing::CodeFixing(DesignSession *session, AddressQuestion askAddresses, LinkQuestion askLink, QObject *parent)
    : QObject(parent), session(session), askAddresses(std::move(askAddresses)), askLink(std::move(askLink)) {}

std::vector<check::Fix> CodeFixing::fixesFor(const check::Problem &problem) {
  return check::FixesFor(session->design(), problem);
}

QList<QAction *> CodeFixing::actionsFor(const std::vector<check::Problem> &problems, const check::ProblemGroup &group,
                                        QObject *owner) {
  // A copy, because the lambdas below run long after `problems` may have gone; the group must have
  // at least one member.
  const check::Problem first = problems[group.members.front()];
  QList<QAction *> actions;
  const auto add = [&](const QString &text, const QString &tip, std::function<void()> act) {
    auto *action = new QAction(text, owner);
    action->setToolTip(tip);
    connect(action, &QAction::triggered, this, std::move(act));
    actions << action;
  };
  const markup::TSearchBoxSettings &design = session->design();
  // Tested first and returned alone: the one action covers every local image of the block, not
  // just this problem's.
  if (check::IsLocalImage(design, first)) {
    add(QStringLiteral("换成网上地址…"), QStringLiteral("把这些本地图片换成上传后的网上地址，一步，可撤销"),
        [this] { replaceLocalImages(); });
    return actions;
  }
  if (first.code == "area-no-href" && first.field.empty()) {
    add(QStringLiteral("添加链接…"), QStringLiteral("在预览里选中这块热区，给它加上链接"), [this, first] { linkZone(first); });
    return actions;
  }
  std::vector<check::Fix> fixes = fixesFor(first);
  // A group of many wants them all mended.
  if (group.members.size() > 1 && !fixes.empty() && fixes.back().every) fixes.erase(fixes.begin(), fixes.end() - 1);
  for (std::size_t chosen = 0; chosen < fixes.size(); ++chosen) {
    const bool every = fixes[chosen].every;
    add(QString::fromStdString(fixes[chosen].name), QStringLiteral("修复：一步，可撤销"), [this, first, chosen, every] {
      const std::vector<check::Fix> now = fixesFor(first);
      // Found at the back, not by `chosen`: of three fixes the trimmed list kept only the last, as
      // number 0, while the fresh list has it at 2. When neither branch matches, the click changes
      // nothing.
      if (every && !now.empty() && now.back().every) {
        apply(now.back());
      } else if (!every && chosen < now.size() && !now[chosen].every) {
        apply(now[chosen]);
      }
    });
  }
  return actions;
}

void CodeFixing::apply(const check::Fix &fix) {
  const markup::TSearchBoxSettings &design = session->design();
  QVector<DesignSession::FieldReplacements> fields;
  for (const check::FieldEdit &edit : fix.edits) {
    const int index = FieldControls::IndexOf(edit.field);
    const std::string &setting = design.*FieldControls::Field(index).member;
    // At the places the controls count, with the memo's line breaks, read
    // on from one change to the next: a fix of every image of a large
    // block makes hundreds.
    QVector<Replacement> replacements;
    std::size_t offset = 0;
    std::size_t position = 0;
    // Changes must come in ascending order without overlap, since `next - offset` is unsigned and
    // would wrap. For a change at 10 removing 4 and another at 30, the calls measure bytes 0 to
    // 10, 10 to 14, then 14 to 30.
    const auto positionOf = [&](std::size_t next) {
      position += design::DocumentPosition(std::string_view(setting).substr(offset), next - offset);
      offset = next;
      return position;
    };
    for (const design::TextChange &change : edit.changes) {
      const std::size_t from = positionOf(change.offset);
      const std::size_t to = positionOf(change.offset + change.removed);
      QString text = QString::fromStdString(change.inserted);
      text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
      replacements.append({static_cast<int>(from), static_cast<int>(to - from), text});
    }
    fields.append({index, replacements});
  }
  // Never passes false, so a fix can turn the setting on but not off.
  session->changeInPlace(QString::fromStdString(fix.name), fields,
                         fix.keepHttps ? std::optional<bool>(true) : std::nullopt);
}

bool CodeFixing::replaceLocalImages() {
  const std::string &block = session->design().mmozidingyi;
  const std::vector<std::string> paths = check::LocalImages(block);
  if (paths.empty()) return false;
  QStringList shown;
  for (const std::string &path : paths) shown << QString::fromStdString(path);
  const std::optional<QStringList> addresses = askAddresses(shown);
  if (!addresses) return false;
  std::vector<std::string> given;
  // Blank answers stay in as empty strings, so that each later address keeps its place beside its
  // path.
  for (const QString &address : *addresses) given.push_back(address.trimmed().toStdString());
  // Read again after the question: the block is the one to change now.
  const check::Fix fix = check::ReplaceLocalImages(session->design().mmozidingyi, given);
  if (fix.edits.empty()) return false;
  apply(fix);
  return true;
}

bool CodeFixing::linkZone(const check::Problem &problem) {
  std::size_t area = 0;
  if (!check::LinkArea(session->design(), problem, "https://", "", &area)) return false;
  if (showZone) {
    const design::ImageMaps maps = design::FindImageMaps(session->design().mmozidingyi);
    showZone(static_cast<int>(area), maps.areas.at(area).zone.coords);
  }
  const std::optional<ZoneLink> link = askLink(session->fields()->text(FieldControls::IndexOf("edtdizhi")));
  if (!link) return false;
  // Worked out anew with the real link, as the design may have changed during the question.
  const std::optional<check::Fix> fix =
      check::LinkArea(session->design(), problem, link->href.toStdString(), link->title.toStdString());
  if (!fix) return false;
  apply(*fix);
  return true;
}
