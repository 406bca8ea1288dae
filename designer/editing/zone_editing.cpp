#include "designer/editing/zone_editing.h"

#include <QTimer>
#include <QVector>

#include <cmath>

#include "design/whole_number.h"
#include "design/zone_geometry.h"
#include "designer/session/design_history.h"
#include "designer/session/design_session.h"
#include "designer/session/field_controls.h"
#include "designer/session/problem.h"

namespace {

// A number the page rounds before sending it.
bool IsWhole(double value) { return design::WholeInt(value).has_value(); }

bool IsIndex(double value) { return IsWhole(value) && value >= 0; }

bool IsSize(const design::ImageBox &image) { return std::isfinite(image.width) && std::isfinite(image.height); }

bool SameNumbers(const std::vector<double> &shown, const std::vector<int> &written) {
  if (shown.size() != written.size()) {
    return false;
  }
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (shown[i] != written[i]) {
      return false;
    }
  }
  return true;
}

}  // namespace

ZoneEditing::ZoneEditing(DesignSession *session, std::function<std::optional<ZoneLink>(const QString &)> askLink,
                         QObject *parent)
    : QObject(parent), session(session), askLink(std::move(askLink)) {
  connect(session, &DesignSession::edited, this, [this](const QVector<int> &fields) {
    if (fields.contains(FieldControls::CustomCode())) {
      knownStale = true;
      ++version;
    }
  });
  connect(session, &DesignSession::replaced, this, [this] {
    knownStale = true;
    ++version;
  });
}

const design::ImageMaps &ZoneEditing::maps() {
  if (knownStale) {
    known = comingVersion == version && coming.valid() ? coming.get()
                                                       : design::FindImageMaps(session->design().mmozidingyi);
    knownStale = false;
  }
  return known;
}

// The maps of the block as it stands, found on a worker thread from a copy
// of it, once the window is idle.
void ZoneEditing::readAhead() {
  if (!knownStale || comingVersion == version) {
    return;
  }
  comingVersion = version;
  coming = std::async(std::launch::async,
                      [block = session->design().mmozidingyi] { return design::FindImageMaps(block); });
}

const design::Area *ZoneEditing::find(const ShownZone &zone) {
  if (!IsIndex(zone.area)) {
    return nullptr;
  }
  return design::FindArea(maps(), static_cast<std::size_t>(zone.area), zone.coords);
}

std::optional<ZoneSpot> ZoneEditing::dropped(const ZoneDrop &drop) {
  const design::Area *area = find(drop.zone);
  if (!area || !area->editable || !IsWhole(drop.grip) || drop.grip < -1 || drop.grip > 8 || !IsSize(drop.image) ||
      !IsWhole(drop.drag.dx) || !IsWhole(drop.drag.dy)) {
    return std::nullopt;
  }
  const int grip = static_cast<int>(drop.grip);
  const design::ZoneShape shape = area->zone.shape;
  if ((grip == 8 && shape != design::ZoneShape::Circle) ||
      (grip >= 0 && grip < 8 && shape != design::ZoneShape::Rect)) {
    return std::nullopt;
  }
  design::ZonePlacement placement;
  if (grip < 0) {
    placement = design::MoveZone(area->zone, drop.image, drop.drag);
  } else if (grip == 8) {
    placement = design::ResizeCircle(area->zone, drop.image, drop.drag);
  } else {
    placement = design::ResizeRect(area->zone, static_cast<design::RectHandle>(grip), drop.image, drop.drag);
  }
  return write(grip < 0 ? QStringLiteral("移动热区") : QStringLiteral("调整热区大小"), *area, placement.coords, -1);
}

std::optional<ZoneSpot> ZoneEditing::nudged(const ZoneNudge &nudge) {
  const design::Area *area = find(nudge.zone);
  if (!area || !area->editable || !IsWhole(nudge.dx) || !IsWhole(nudge.dy) || !IsSize(nudge.image)) {
    return std::nullopt;
  }
  // Steps of one zone make one undo step; another zone's start their own.
  if (static_cast<int>(area->index) != lastNudged) {
    session->history()->breakTyping();
  }
  const design::ZonePlacement placement =
      design::NudgeZone(area->zone, nudge.image, static_cast<int>(nudge.dx), static_cast<int>(nudge.dy));
  const std::optional<ZoneSpot> spot =
      write(QStringLiteral("移动热区"), *area, placement.coords, DesignHistory::ZoneNudgeKey);
  lastNudged = spot ? spot->area : -1;
  return spot;
}

bool ZoneEditing::removed(const ShownZone &zone) {
  const design::Area *area = find(zone);
  if (!area) {
    return false;
  }
  const std::vector<design::TextChange> changes = design::RemoveArea(session->design().mmozidingyi, *area);
  if (changes.empty()) {
    return false;
  }
  change(QStringLiteral("删除热区"), changes, -1);
  return true;
}

std::optional<ZoneSpot> ZoneEditing::drawn(const ZoneDraw &draw) {
  if (!IsIndex(draw.image) || !IsIndex(draw.imageCount) || !std::isfinite(draw.x) || !std::isfinite(draw.y) ||
      !IsSize(draw.size) || !IsWhole(draw.drag.dx) || !IsWhole(draw.drag.dy) ||
      !design::FindImage(maps(), static_cast<std::size_t>(draw.image), static_cast<std::size_t>(draw.imageCount))) {
    return std::nullopt;
  }
  const design::ZonePlacement placement = design::DrawRect(draw.x, draw.y, draw.size, draw.drag);
  const std::optional<ZoneLink> link =
      askLink(session->fields()->text(FieldControls::IndexOf("edtdizhi")));
  if (!link) {
    return std::nullopt;
  }
  // Read again after the question: the block is the one to change now.
  const std::string &block = session->design().mmozidingyi;
  const design::Image *image =
      design::FindImage(maps(), static_cast<std::size_t>(draw.image), static_cast<std::size_t>(draw.imageCount));
  if (!image) {
    return std::nullopt;
  }
  const std::optional<design::AddedArea> added =
      design::AddArea(block, maps(), *image, {placement.coords, link->href.toStdString(), link->title.toStdString()});
  if (!added) {
    throw Problem(QStringLiteral("这张图片的 <map> 没有结束标签 </map>，热区加不进去：请先在“自定义代码”里补上 </map>。"),
                  QString());
  }
  change(QStringLiteral("添加热区"), added->changes, -1);
  return ZoneSpot{static_cast<int>(added->index), placement.coords, link->href};
}

// The area's coords as `coords`, unless they are that already.
std::optional<ZoneSpot> ZoneEditing::write(const QString &name, const design::Area &area,
                                           const std::vector<int> &coords, int mergeKey) {
  const ZoneSpot spot{static_cast<int>(area.index), coords, QString()};
  if (!SameNumbers(area.zone.coords, coords)) {
    change(name, design::SetAreaCoords(area, coords), mergeKey);
  }
  return spot;
}

// The changes made in the memo in place: at the places the memo counts,
// with its line breaks.
void ZoneEditing::change(const QString &name, const std::vector<design::TextChange> &changes, int mergeKey) {
  const std::string &block = session->design().mmozidingyi;
  QVector<Replacement> replacements;
  for (const design::TextChange &change : changes) {
    const std::size_t from = design::DocumentPosition(block, change.offset);
    const std::size_t to = design::DocumentPosition(block, change.offset + change.removed);
    QString text = QString::fromStdString(change.inserted);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    replacements.append({static_cast<int>(from), static_cast<int>(to - from), text});
  }
  session->changeInPlace(name, FieldControls::CustomCode(), replacements, mergeKey);
  QTimer::singleShot(0, this, &ZoneEditing::readAhead);
}

std::vector<check::ImagePlace> ZoneEditing::placesOf(const std::vector<ImageShown> &shown) {
  std::vector<check::ImagePlace> places;
  for (const ImageShown &image : shown) {
    if (!IsIndex(image.image) || !IsIndex(image.imageCount) || !std::isfinite(image.left) ||
        !std::isfinite(image.top)) {
      continue;
    }
    const design::Image *found = design::FindImage(maps(), static_cast<std::size_t>(image.image),
                                                   static_cast<std::size_t>(image.imageCount));
    if (found) places.push_back({found->tag.span.offset, image.left, image.top});
  }
  return places;
}
