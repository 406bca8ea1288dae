#ifndef PANE_BOX_BRIDGE_H_
#define PANE_BOX_BRIDGE_H_

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>

#include <functional>

#include "designer/pane_host/pane_module.h"

// BoxBridge
//
// The object through which the preview page's own script world
// (box_script.js) reaches the window over the web channel: the box's
// margins and sizes and whether it may move, the drops, nudges and resizes
// it reports, and whether it is selected. Only that world holds the
// channel's transport; the page's scripts cannot reach it. Whatever arrives is taken
// only while `trusted` says the view shows the preview page, and only as
// JSON numbers, handed to the window unchanged for it to check.
class BoxBridge : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool movable READ movable NOTIFY marginsChanged)
  Q_PROPERTY(int right READ right NOTIFY marginsChanged)
  Q_PROPERTY(int top READ top NOTIFY marginsChanged)
  Q_PROPERTY(int keywordWidth READ keywordWidth NOTIFY sizesChanged)
  Q_PROPERTY(int buttonWidth READ buttonWidth NOTIFY sizesChanged)
  Q_PROPERTY(int height READ height NOTIFY sizesChanged)

 public:
  BoxBridge(BoxReports reports, std::function<bool()> trusted, std::function<double()> scale, QObject *parent);

  bool movable() const { return isMovable; }
  int right() const { return margins[0]; }
  int top() const { return margins[1]; }
  void setMargins(bool movable, int right, int top);
  int keywordWidth() const { return sizes[0]; }
  int buttonWidth() const { return sizes[1]; }
  int height() const { return sizes[2]; }
  void setSizes(int keywordWidth, int buttonWidth, int height);

  // {dx, dy, snap, left, top, width, height, blockWidth, blockHeight}: the
  // movement in device pixels, whether to snap, the box and the block in
  // CSS pixels. Answers [up, right] of the box's new style, or null.
  Q_INVOKABLE QJsonValue drop(const QJsonObject &drop);
  // [dx, dy] in CSS pixels; answers as drop().
  Q_INVOKABLE QJsonValue nudge(const QJsonArray &numbers);
  Q_INVOKABLE void blocked();
  // {handle, dx, dy}: a handle of the box (BoxResize) and the movement in
  // device pixels. Answers [the field's new number, up, right] with the
  // box's new style numbers as drop() gives them, or null.
  Q_INVOKABLE QJsonValue resize(const QJsonObject &resize);
  // Whether the box is selected (a JSON boolean), kept for the next
  // document when the page is shown anew; selection() gives it.
  Q_INVOKABLE void select(const QJsonValue &selected);
  Q_INVOKABLE bool selection() const { return isSelected; }

 signals:
  void marginsChanged();
  void sizesChanged();

 private:
  BoxReports window;
  std::function<bool()> isTrusted;
  std::function<double()> deviceScale;
  bool isMovable = false;
  bool isSelected = false;
  int margins[2] = {0, 0};
  int sizes[3] = {0, 0, 0};
};

#endif  // PANE_BOX_BRIDGE_H_
