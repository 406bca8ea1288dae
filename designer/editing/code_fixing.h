#ifndef DESIGNER_EDITING_CODE_FIXING_H_
#define DESIGNER_EDITING_CODE_FIXING_H_

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

#include "check/fixes.h"
#include "check/problem_groups.h"
#include "designer/zone_link_dialog.h"

class DesignSession;
class QAction;

// CodeFixing
//
// The code check's mechanical fixes made in the design as the seller asks
// for them (check/fixes.h): each one step of the undo history named for
// what it does, the fields it changes replaced in place, so that a large
// custom block is not set anew, with 保留 https 地址 where the fix turns it
// on; the check then runs again, as after any change. Fixes are read from
// the design as it stands, so a problem it no longer has has none.
//
// Two fixes ask the seller first: 换成网上地址… the uploaded addresses of
// the local images (`askAddresses`, given the paths in the order of the
// code), and 添加链接… the link of a zone that has none (`askLink`, given
// the shop address, as for a zone drawn), which `showZone` then shows
// selected in the pane.
//
// Example: apply() of the fix 把 usemap 改成“#Map1” changes the four bytes
// of the usemap's value in 自定义代码; one undo brings them back.
class CodeFixing : public QObject {
  Q_OBJECT

 public:
  using AddressQuestion = std::function<std::optional<QStringList>(const QStringList &paths)>;
  using LinkQuestion = std::function<std::optional<ZoneLink>(const QString &shopAddress)>;

  CodeFixing(DesignSession *session, AddressQuestion askAddresses, LinkQuestion askLink, QObject *parent);

  // The fixes offered for `problem`, one of the last check's.
  std::vector<check::Fix> fixesFor(const check::Problem &problem);
  // The actions the check's list offers on the entry of `group` of
  // `problems` (children of `owner`): 修复 as each fix is named (for a
  // group of many, the fix of all where there is one), 换成网上地址… for
  // local images, 添加链接… for a zone without a link. Each is worked out
  // again from the design as it stands when triggered.
  QList<QAction *> actionsFor(const std::vector<check::Problem> &problems, const check::ProblemGroup &group,
                              QObject *owner);
  void apply(const check::Fix &fix);

  // 换成网上地址…: false when the block has no local image, or the seller
  // cancelled or gave no address.
  bool replaceLocalImages();
  // 添加链接… for area-no-href `problem`: false when the zone has its link
  // or the seller cancelled.
  bool linkZone(const check::Problem &problem);

  // What shows a zone selected in the pane, given its place among the
  // block's areas and its coords as browsers read them; nothing by default.
  using ZoneShower = std::function<void(int area, const std::vector<double> &coords)>;
  void setZoneShower(ZoneShower show) { showZone = std::move(show); }

 private:
  DesignSession *session;
  AddressQuestion askAddresses;
  LinkQuestion askLink;
  ZoneShower showZone;
};

#endif  // DESIGNER_EDITING_CODE_FIXING_H_
