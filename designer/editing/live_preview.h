#ifndef DESIGNER_EDITING_LIVE_PREVIEW_H_
#define DESIGNER_EDITING_LIVE_PREVIEW_H_

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVector>

#include <optional>
#include <string>

#include "designer/pane_host/pane_module.h"
#include "markup/commands.h"

class DesignSession;
class QTimer;
class TBrowserPane;

// PreviewView
//
// How the pane shows a preview: inside a page like the shop's, where the box
// stands where the shop will draw it (the default), or the preview page
// exactly as the preview command writes it to files.html.
enum class PreviewView { Shop, AsWritten };

// LivePreview
//
// The pane following the design as the seller edits it, when it is on: the
// preview command's page made in memory (no file, no write-back of the shop
// address), a change to the search box's fields shown at once and changed
// in place, typing in the custom block after a pause that grows with the
// block, since it reloads the page; an act on the block (a hot zone edited
// by hand, an undo) is shown at once, changed in place where the pane can.
// While a field the preview reads as a number holds none, the pane keeps
// its last page and a notice says which field. When it is off, a notice
// says once the typing pauses that the pane no longer shows the fields.
// Either way the pane shows its previews in the chosen view; in the view as
// written a strip says that the shop draws the box lower.
class LivePreview : public QObject {
  Q_OBJECT

 public:
  LivePreview(DesignSession *session, TBrowserPane *pane, QString previewBackground, QObject *parent);

  bool isOn() const { return on; }
  // On: the design is shown from its next change. Off: nothing more is.
  void setOn(bool on);
  // The design as it stands, now.
  void render();

  // The view previews are shown in. A preview on screen is shown again, of
  // the same design, in the view chosen: the page reloads at its scroll
  // position, the box or the zone selected in it staying so.
  PreviewView view() const { return chosenView; }
  void setView(PreviewView view);

  // Shows the preview command's page of `start`, `written` to files.html, in
  // the pane, loaded anew.
  void show(const markup::PreviewStart &start, const markup::PreviewPage &written);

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
  struct PanePage {
    QByteArray html;
    PageBox box;
  };
  // The page of `start` in the chosen view; `written`, the page as written
  // when it was made already. Fails as the preview does.
  PanePage pageOf(const markup::PreviewStart &start, const markup::PreviewPage *written = nullptr) const;
  void edited(const QVector<int> &fields, bool typed);
  void showState();
  void showViewNote();

  DesignSession *session;
  TBrowserPane *pane;
  QString background;
  bool on = false;
  PreviewView chosenView = PreviewView::Shop;
  QTimer *pause;       // after a custom block change, before the pane reloads
  QTimer *staleCheck;  // with the live preview off, the pause before the pane is said out of date
  // The preview the pane and the held search box last showed.
  std::optional<markup::PreviewStart> previewed;
};

#endif  // DESIGNER_EDITING_LIVE_PREVIEW_H_
