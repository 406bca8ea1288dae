#ifndef DESIGNER_SESSION_DESIGN_OFFERS_H_
#define DESIGNER_SESSION_DESIGN_OFFERS_H_

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// DesignOffer
//
// A design on offer besides the one in the window's fields, for the menu of
// recent designs and the start page alike: one kept unsaved, one a window
// that did not close left in its journal, or a recent design file.
struct DesignOffer {
  enum class Kind { Kept, Left, Recent };
  Kind kind = Kind::Recent;
  QString name;    // what the seller reads first
  QString detail;  // beside it: a recent design's folder; what tells a kept or left design apart
  QString path;
  QDateTime time;  // when a kept or left design was written
};

// OfferSources, FindDesignOffers()
//
// The designs on offer: the kept designs no window holds (KeptDesigns) and
// the journals windows that did not close left (DesignJournal::Stale()),
// the most recently written first, each named for its time and told apart
// by its shop and the first image or words of its custom code
// (design::TraitsOf(); one that cannot be read says so); then the designs
// `recent` lists, each with its folder. A kept design that a left journal
// continues is offered once, as the journal, which is newer. First, a design
// that an earlier version kept in its single place is taken in among the
// kept designs. The files are read as anyone's (a copied data folder):
// one that cannot be read is still offered. Reads, moves and locks files
// only, so it runs on any thread.
//
// Example: with two designs kept and a.sbdesign recent, the offers are
// "未保存的设计（06-12 14:03）" with detail "shop.example.com · slice_01.jpg",
// the other kept one, then "a.sbdesign" with its folder.
struct OfferSources {
  QString kept;         // the kept designs' folder
  QString singlePlace;  // where an earlier version kept its one design
  QString journals;     // the journals' folder; empty for none
  QStringList recent;   // recent design files, newest first
};
QList<DesignOffer> FindDesignOffers(const OfferSources &sources);

// OfferTime()
//
// A kept or left design's time as its name shows it: month, day and time,
// with the year when it is not this year's.
QString OfferTime(const QDateTime &time);

#endif  // DESIGNER_SESSION_DESIGN_OFFERS_H_
