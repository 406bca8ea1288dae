#ifndef PANE_ZONE_BRIDGE_H_
#define PANE_ZONE_BRIDGE_H_

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>

#include <functional>
#include <vector>

#include "designer/pane_host/pane_module.h"

// ZoneBridge
//
// The object through which the preview page's own script world
// (zone_script.js) reaches the window over the web channel for the hot
// zones: the drops, nudges, removals and drawn rectangles it reports, and
// the zone it last selected, kept for the next document when the page
// reloads. As BoxBridge, it takes calls only while `trusted` says the view
// shows the preview page, and only JSON numbers, handed to the window as
// they came for it to check. It never sends the page more than numbers and
// the link of a zone the window added.
//
// A zone travels as {area, coords}: its area's place among the page's
// areas and its coords as the page read them; the window answers with the
// zone as it wrote it, {area, coords, href}, or {} when it refused.
class ZoneBridge : public QObject {
  Q_OBJECT

 public:
  ZoneBridge(ZoneReports reports, std::function<bool()> trusted, std::function<double()> scale, QObject *parent);

  // {area, coords, grip, width, height, dx, dy, snap}: the zone, what was
  // dragged (ZoneDrop), the image's shown size, the movement in device
  // pixels and whether to snap.
  Q_INVOKABLE QJsonObject drop(const QJsonObject &drop);
  // {area, coords, dx, dy, width, height}: an arrow key's step in CSS
  // pixels, and the image's shown size.
  Q_INVOKABLE QJsonObject nudge(const QJsonObject &nudge);
  // {area, coords}: true when the window removed it.
  Q_INVOKABLE bool remove(const QJsonObject &zone);
  // {image, images, x, y, width, height, dx, dy, snap}: a rectangle drawn
  // on the image at `image` of `images` from (x, y). Answered by added()
  // once the window has asked the seller.
  Q_INVOKABLE void draw(const QJsonObject &draw);
  // [{image, images, left, top}, …]: where the page shows the images with
  // hot zones, from the block's top-left corner; false when not taken (the
  // page has not finished loading, or the numbers are not numbers).
  Q_INVOKABLE bool shown(const QJsonArray &images);
  // The zone selected, {area, coords}, or {} for none; selection() gives
  // it back.
  Q_INVOKABLE void select(const QJsonObject &zone);
  Q_INVOKABLE QJsonObject selection() const { return selected; }

  // The window's choice: the zone {area, coords} selected, in this page
  // (chosen()) and in the one that replaces it.
  void choose(int area, const std::vector<double> &coords);

 signals:
  void added(const QJsonObject &zone);
  void chosen(const QJsonObject &zone);

 private:
  bool takeZone(const QJsonObject &from, ShownZone *zone) const;

  ZoneReports window;
  std::function<bool()> isTrusted;
  std::function<double()> deviceScale;
  QJsonObject selected;
};

#endif  // PANE_ZONE_BRIDGE_H_
