#ifndef PANE_BOX_BRIDGE_H_
#define PANE_BOX_BRIDGE_H_

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>

#include <functional>

#include "designer/pane_module.h"

// BoxBridge
//
// The one object the preview page's own script world (drag_script.js) sees
// through the web channel: the box's margins and whether it may move, and
// the drops and nudges it reports. Only that world holds the channel's
// transport; the page's scripts cannot reach it. Whatever arrives is taken
// only while `trusted` says the view shows the preview page, and only as
// JSON numbers, handed to the window unchanged for it to check.
class BoxBridge : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool movable READ movable NOTIFY marginsChanged)
  Q_PROPERTY(int right READ right NOTIFY marginsChanged)
  Q_PROPERTY(int top READ top NOTIFY marginsChanged)

 public:
  BoxBridge(const PaneSettings &settings, std::function<bool()> trusted, std::function<double()> scale,
            QObject *parent);

  bool movable() const { return isMovable; }
  int right() const { return margins[0]; }
  int top() const { return margins[1]; }
  void setMargins(bool movable, int right, int top);

  // {dx, dy, snap, left, top, width, height, blockWidth, blockHeight}: the
  // movement in device pixels, whether to snap, the box and the block in
  // CSS pixels. Answers [up, right] of the box's new style, or null.
  Q_INVOKABLE QJsonValue drop(const QJsonObject &drop);
  // [dx, dy] in CSS pixels; answers as drop().
  Q_INVOKABLE QJsonValue nudge(const QJsonArray &numbers);
  Q_INVOKABLE void blocked();

 signals:
  void marginsChanged();

 private:
  PaneSettings paneSettings;
  std::function<bool()> isTrusted;
  std::function<double()> deviceScale;
  bool isMovable = false;
  int margins[2] = {0, 0};
};

#endif  // PANE_BOX_BRIDGE_H_
