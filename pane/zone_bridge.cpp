#include "zone_bridge.h"

#include <QJsonArray>
#include <QPointer>

#include <utility>

namespace {

bool Take(const QJsonObject &from, const char *name, double *number) {
  const QJsonValue value = from.value(QLatin1String(name));
  *number = value.toDouble();
  return value.isDouble();
}

bool TakeDrag(const QJsonObject &from, design::ZoneDrag *drag) {
  const QJsonValue snap = from.value(QLatin1String("snap"));
  drag->snap = snap.toBool();
  return snap.isBool() && Take(from, "dx", &drag->dx) && Take(from, "dy", &drag->dy);
}

QJsonObject Answer(const std::optional<ZoneSpot> &spot) {
  if (!spot) {
    return {};
  }
  QJsonArray coords;
  for (int number : spot->coords) {
    coords.append(number);
  }
  QJsonObject answer{{QStringLiteral("area"), spot->area}, {QStringLiteral("coords"), coords}};
  if (!spot->href.isEmpty()) {
    answer.insert(QStringLiteral("href"), spot->href);
  }
  return answer;
}

}  // namespace

ZoneBridge::ZoneBridge(ZoneReports reports, std::function<bool()> trusted, std::function<double()> scale,
                       QObject *parent)
    : QObject(parent), window(std::move(reports)), isTrusted(std::move(trusted)), deviceScale(std::move(scale)) {}

bool ZoneBridge::shown(const QJsonArray &images) {
  if (!isTrusted() || !window.shown) {
    return false;
  }
  std::vector<ImageShown> taken;
  for (const QJsonValue &value : images) {
    const QJsonObject image = value.toObject();
    ImageShown one;
    if (!Take(image, "image", &one.image) || !Take(image, "images", &one.imageCount) ||
        !Take(image, "left", &one.left) || !Take(image, "top", &one.top)) {
      return false;
    }
    taken.push_back(one);
  }
  window.shown(taken);
  return true;
}

bool ZoneBridge::takeZone(const QJsonObject &from, ShownZone *zone) const {
  const QJsonValue coords = from.value(QLatin1String("coords"));
  if (!Take(from, "area", &zone->area) || !coords.isArray()) {
    return false;
  }
  for (const QJsonValue &number : coords.toArray()) {
    if (!number.isDouble()) {
      return false;
    }
    zone->coords.push_back(number.toDouble());
  }
  return true;
}

QJsonObject ZoneBridge::drop(const QJsonObject &drop) {
  ZoneDrop taken;
  taken.drag.scale = deviceScale();
  if (!isTrusted() || !window.dropped || !takeZone(drop, &taken.zone) ||
      !Take(drop, "grip", &taken.grip) || !Take(drop, "width", &taken.image.width) ||
      !Take(drop, "height", &taken.image.height) || !TakeDrag(drop, &taken.drag)) {
    return {};
  }
  return Answer(window.dropped(taken));
}

QJsonObject ZoneBridge::nudge(const QJsonObject &nudge) {
  ZoneNudge taken;
  if (!isTrusted() || !window.nudged || !takeZone(nudge, &taken.zone) || !Take(nudge, "dx", &taken.dx) ||
      !Take(nudge, "dy", &taken.dy) || !Take(nudge, "width", &taken.image.width) ||
      !Take(nudge, "height", &taken.image.height)) {
    return {};
  }
  return Answer(window.nudged(taken));
}

bool ZoneBridge::remove(const QJsonObject &zone) {
  ShownZone taken;
  if (!isTrusted() || !window.removed || !takeZone(zone, &taken) || !window.removed(taken)) {
    return false;
  }
  selected = {};
  return true;
}

void ZoneBridge::draw(const QJsonObject &draw) {
  ZoneDraw taken;
  taken.drag.scale = deviceScale();
  if (!isTrusted() || !window.drawn || !Take(draw, "image", &taken.image) ||
      !Take(draw, "images", &taken.imageCount) || !Take(draw, "x", &taken.x) || !Take(draw, "y", &taken.y) ||
      !Take(draw, "width", &taken.size.width) || !Take(draw, "height", &taken.size.height) ||
      !TakeDrag(draw, &taken.drag)) {
    emit added({});
    return;
  }
  // The window may ask the seller in a dialog of its own: not inside the
  // page's call, which the channel would hold meanwhile.
  QMetaObject::invokeMethod(
      this,
      [self = QPointer<ZoneBridge>(this), taken] {
        if (!self) {
          return;
        }
        // The function outlives a view closed while the seller is asked.
        const auto drawn = self->window.drawn;
        const QJsonObject answer = Answer(drawn(taken));
        if (self) {
          if (!answer.isEmpty()) {
            self->selected = QJsonObject{{QStringLiteral("area"), answer[QLatin1String("area")]},
                                         {QStringLiteral("coords"), answer[QLatin1String("coords")]}};
          }
          emit self->added(answer);
        }
      },
      Qt::QueuedConnection);
}

void ZoneBridge::choose(int area, const std::vector<double> &coords) {
  QJsonArray numbers;
  for (double number : coords) {
    numbers.append(number);
  }
  selected = {{QStringLiteral("area"), area}, {QStringLiteral("coords"), numbers}};
  emit chosen(selected);
}

void ZoneBridge::select(const QJsonObject &zone) {
  if (!isTrusted()) {
    return;
  }
  ShownZone taken;
  selected = takeZone(zone, &taken) ? zone : QJsonObject();
}
