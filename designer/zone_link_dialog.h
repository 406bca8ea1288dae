#ifndef DESIGNER_ZONE_LINK_DIALOG_H_
#define DESIGNER_ZONE_LINK_DIALOG_H_

#include <QDialog>
#include <QString>

#include <optional>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

// ZoneLink, IsZoneLink()
//
// What a new hot zone links to: an http or https address (checked by
// IsZoneLink(): one of those schemes, a host, nothing a browser would
// refuse; spaces around it do not count) and a title, which may be empty.
//
// Example: IsZoneLink(" https://shop.example.com/new.htm ") is true;
// IsZoneLink("shop.example.com"), IsZoneLink("ftp://a.com") and
// IsZoneLink("http://") are false.
struct ZoneLink {
  QString href;
  QString title;
};

bool IsZoneLink(const QString &text);

// ZoneLinkDialog
//
// The small dialog that asks for a drawn zone's link and title, owned by
// the window: 链接 prefilled with `shopAddress`, 标题 optional. OK stays off
// while the link is not an http or https address, and a line below says
// why. link() is trimmed.
class ZoneLinkDialog : public QDialog {
  Q_OBJECT

 public:
  ZoneLinkDialog(QWidget *owner, const QString &shopAddress);

  ZoneLink link() const;

 private:
  void check();

  QLineEdit *address;
  QLineEdit *title;
  QLabel *problem;
  QDialogButtonBox *buttons;
};

// LinkDialogs
//
// How the window asks for a new zone's link: ZoneLinkDialog, run until the
// seller answers, by default; nothing when the seller cancels. Tests put in
// their own.
class LinkDialogs {
 public:
  virtual ~LinkDialogs() = default;
  virtual std::optional<ZoneLink> askForLink(QWidget *owner, const QString &shopAddress);
};

#endif  // DESIGNER_ZONE_LINK_DIALOG_H_
