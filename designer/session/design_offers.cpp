/*
 * Merges three sources of designs into one list for display. FindDesignOffers() goes through the
 * left journals before the kept designs, because the journals name the kept entries to skip, then
 * sorts both together by time and puts the recent files after them. A file that fails to read
 * keeps its place with a placeholder detail.
 */
#include "designer/session/design_offers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <exception>

#include "design/design_traits.h"
#include "designer/session/design_files.h"
#include "designer/session/design_journal.h"
#include "designer/session/kept_designs.h"

namespace {

// An empty part is skipped, so no separator is left dangling; with both empty the detail is empty.
QString DetailOf(const markup::TSearchBoxSettings &settings) {
  const design::DesignTraits traits = design::TraitsOf(settings);
  QStringList parts;
  for (const std::string &part : {traits.shop, traits.sample}) {
    if (!part.empty()) {
      parts << QString::fromStdString(part);
    }
  }
  return parts.join(QStringLiteral(" · "));
}

const QString kUnreadable = QStringLiteral("（无法读取）");

}  // namespace

QString OfferTime(const QDateTime &time) {
  return time.toString(time.date().year() == QDate::currentDate().year() ? QStringLiteral("MM-dd hh:mm")
                                                                         : QStringLiteral("yyyy-MM-dd hh:mm"));
}

QList<DesignOffer> FindDesignOffers(const OfferSources &sources) {
  const KeptDesigns kept(sources.kept);
  // Must come before kept.list() below, so that the design taken in is already in this list.
  if (QFile::exists(sources.singlePlace)) {
    kept.takeOver(sources.singlePlace, true);
  }

  QList<DesignOffer> unsaved;
  QSet<QString> continued;  // kept designs a left journal continues
  if (!sources.journals.isEmpty()) {
    // Stale() releases each lock before it returns, so an offer holds none: whoever acts on it
    // must take the journal again, as DesignSession does.
    for (const QString &left : DesignJournal::Stale(sources.journals)) {
      QString detail = kUnreadable;
      try {
        const design::Journal journal = ReadJournalFile(left);
        detail = DetailOf(journal.settings);
        // A bare file name, matched against fileName() below. An unreadable journal throws before
        // this line, so it hides no kept design.
        continued.insert(QString::fromStdString(journal.kept));
      } catch (const std::exception &) {
      }
      const QDateTime time = QFileInfo(left).lastModified();
      unsaved.append({DesignOffer::Kind::Left, QStringLiteral("意外退出前的设计（%1）").arg(OfferTime(time)), detail,
                      left, time});
    }
  }
  for (const KeptDesigns::Entry &entry : kept.list()) {
    if (continued.contains(QFileInfo(entry.path).fileName())) {
      continue;
    }
    QString detail = kUnreadable;
    try {
      detail = DetailOf(ReadDesignFile(entry.path));
    } catch (const std::exception &) {
    }
    unsaved.append({DesignOffer::Kind::Kept, QStringLiteral("未保存的设计（%1）").arg(OfferTime(entry.time)), detail,
                    entry.path, entry.time});
  }
  // Stable, so at equal times journals stay ahead of kept designs.
  std::stable_sort(unsaved.begin(), unsaved.end(),
                   [](const DesignOffer &a, const DesignOffer &b) { return a.time > b.time; });

  QList<DesignOffer> offers = unsaved;
  // Added after the sort: these carry a null time and keep the caller's order.
  for (const QString &path : sources.recent) {
    offers.append({DesignOffer::Kind::Recent, QFileInfo(path).fileName(),
                   QDir::toNativeSeparators(QFileInfo(path).absolutePath()), path, QDateTime()});
  }
  return offers;
}
