#ifndef DESIGNER_EDITING_LIVE_PREVIEW_H_
#define DESIGNER_EDITING_LIVE_PREVIEW_H_

#include <QObject>
#include <QString>
#include <QVector>

#include <optional>
#include <string>

#include "markup/settings.h"

class DesignSession;
class QTimer;
class TBrowserPane;

// LivePreview
//
// The pane following the design as the seller edits it, when it is on: the
// preview command's page made in memory (no file, no write-back of the shop
// address), a change to the search box's fields shown at once and changed
// in place, typing in the custom block after a pause that grows with the
// block, since it reloads the page; an act on the block (a hot zone edited
// by hand, an undo) is shown at once, changed in place where the pane can. While a field the preview reads as a
// number holds none, the pane keeps its last page and a notice says which
// field. When it is off, a notice says once the typing pauses that the pane
// no longer shows the fields.
class LivePreview : public QObject {
  Q_OBJECT

 public:
  LivePreview(DesignSession *session, TBrowserPane *pane, QString previewBackground, QObject *parent);

  bool isOn() const { return on; }
  // On: the design is shown from its next change. Off: nothing more is.
  void setOn(bool on);
  // The design as it stands, now.
  void render();

  // The preview command showed the page of `settings` in the pane.
  void shown(const markup::TSearchBoxSettings &settings);

  // A change still waiting for its pause, or the first one, is shown now,
  // so that a copy takes the fields as they stand.
  void catchUp();
  void stop();

 signals:
  // The search box code of the page just shown, for the held code to
  // follow what the pane shows.
  void built(const std::string &searchBoxCode);
  void rendered();

 private:
  void edited(const QVector<int> &fields, bool typed);
  void showState();

  DesignSession *session;
  TBrowserPane *pane;
  QString background;
  bool on = false;
  QTimer *pause;       // after a custom block change, before the pane reloads
  QTimer *staleCheck;  // with the live preview off, the pause before the pane is said out of date
  // The fields as the pane and the held search box last showed them.
  std::optional<markup::TSearchBoxSettings> previewed;
};

#endif  // DESIGNER_EDITING_LIVE_PREVIEW_H_
