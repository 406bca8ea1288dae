#ifndef DESIGNER_EDITING_ZONE_EDITING_H_
#define DESIGNER_EDITING_ZONE_EDITING_H_

#include <QObject>
#include <QString>

#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "check/check.h"
#include "design/image_maps.h"
#include "design/zone_edits.h"
#include "designer/pane_host/pane_module.h"
#include "designer/zone_link_dialog.h"

class DesignSession;

// ZoneEditing
//
// The hot zones of the custom block edited by hand on the preview page:
// what the pane's bridge reports becomes one in-place change of 自定义代码
// each, one undo step named 移动热区, 调整热区大小, 添加热区 or 删除热区
// (a run of arrow-key steps of one zone is one step). Nothing the page says
// is taken on trust: numbers must be whole where the page rounds them and
// finite everywhere, and the zone or image must be the one the text holds
// at that place (design::FindArea(), design::FindImage()), else the change
// is refused and the page shows the zone as it was. The block's maps are
// read once per change of it; after a change of its own, on a worker, ready
// for the next, since a seller moves one zone after another.
//
// Coordinates are written in the units browsers place an area in: CSS
// pixels of the image as the page shows it, whatever its natural size.
//
// Example: the page reports area 0 with coords {20, 20, 220, 120} dragged
// (30, 10) device pixels at scale 1; dropped() writes "50,30,250,130" over
// that area's coords value and answers {0, {50, 30, 250, 130}}.
class ZoneEditing : public QObject {
  Q_OBJECT

 public:
  // `askLink` asks the seller for a drawn zone's link, the shop address
  // given to prefill it; nothing when the seller cancels.
  ZoneEditing(DesignSession *session, std::function<std::optional<ZoneLink>(const QString &)> askLink,
              QObject *parent);

  std::optional<ZoneSpot> dropped(const ZoneDrop &drop);
  std::optional<ZoneSpot> nudged(const ZoneNudge &nudge);
  bool removed(const ShownZone &zone);
  // Asks for the link first; nothing is added when the seller cancels.
  std::optional<ZoneSpot> drawn(const ZoneDraw &draw);
  // The images the page reported shown, as the code check takes them: by
  // their tags in the block. An image the block does not hold at that place
  // (or a number not finite) is left out.
  std::vector<check::ImagePlace> placesOf(const std::vector<ImageShown> &shown);

 private:
  const design::ImageMaps &maps();
  void readAhead();
  const design::Area *find(const ShownZone &zone);
  std::optional<ZoneSpot> write(const QString &name, const design::Area &area, const std::vector<int> &coords,
                                int mergeKey);
  void change(const QString &name, const std::vector<design::TextChange> &changes, int mergeKey);

  DesignSession *session;
  std::function<std::optional<ZoneLink>(const QString &)> askLink;
  design::ImageMaps known;
  bool knownStale = true;
  int version = 0;                        // counts the changes of the block
  std::future<design::ImageMaps> coming;  // the maps of the block at `comingVersion`, read ahead
  int comingVersion = -1;
  int lastNudged = -1;  // the area the last arrow key moved, while its steps merge
};

#endif  // DESIGNER_EDITING_ZONE_EDITING_H_
