#ifndef DESIGNER_PANE_HOST_PANE_MODULE_H_
#define DESIGNER_PANE_HOST_PANE_MODULE_H_

// What the window asks of the browser pane's module: the web engine lives in
// a Qt plugin of its own, loaded once the window is on screen, so that the
// program starts without loading the engine's libraries.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QUrl>
#include <QtPlugin>

#include <functional>
#include <optional>
#include <vector>

#include "design/placement.h"
#include "design/zone_geometry.h"

class QWidget;

// BoxDrop
//
// A drag of the preview page's search box, as the page's own script world
// reported it at the release (design::Drag: the box and the block at the
// press, the pointer's movement in device pixels, whether to snap), with the
// view's scale. The numbers are as the page gave them: the window checks
// them (design::IsWholeDrag()) before using them.
using BoxDrop = design::Drag;

// BoxSpot
//
// Where the box stands once placed, in the numbers of its style: how far it
// is moved up and its right offset (markup::Placement's BoxTop, BoxRight).
struct BoxSpot {
  int up = 0;
  int right = 0;
};

// BoxResize
//
// The box's size set by one of its handles on the preview page, as the
// page's own script world reported it at the release: which handle
// (design::BoxHandle: 0 the keyword input's right edge, 1 the button's, 2
// the box's bottom edge), the pointer's movement in device pixels, and the
// view's scale. As the page gave them: the window checks them.
struct BoxResize {
  double handle = 0;
  double dx = 0;
  double dy = 0;
  double scale = 1;
};

// BoxSized
//
// The box once a handle set its size: the field's new number and where the
// box stands now (a width's handle moves 右边距 too, so that the box's left
// edge stays where it was).
struct BoxSized {
  int size = 0;
  BoxSpot spot;
};

// ShownZone, ZoneDrop, ZoneNudge, ZoneDraw
//
// Hot zones edited on the preview page, as the page's own script world
// reported them. A zone is named by its area's place among the page's
// areas (document.querySelectorAll('area')) and its coords as the page read
// them, unrounded, for the window to check both against the text
// (design::FindArea()). A drop says what was dragged (`grip`: -1 the whole
// zone, 0 to 7 a rectangle's handle in design::RectHandle's order, 8 a
// circle's radius), the image's shown size in CSS pixels and the drag (the
// pointer's movement in device pixels, whether to snap, the view's scale);
// a nudge, an arrow key's step in CSS pixels, right and down positive, and
// the image's shown size. A rectangle drawn on an image with no zone under
// the press names the image by its place among the page's images and their
// count, the press in CSS pixels from the image's top-left corner, the
// image's shown size and the drag. The numbers are as the page gave them:
// the window checks them.
struct ShownZone {
  double area = 0;
  std::vector<double> coords;
};

struct ZoneDrop {
  ShownZone zone;
  double grip = -1;
  design::ImageBox image;
  design::ZoneDrag drag;
};

struct ZoneNudge {
  ShownZone zone;
  double dx = 0;
  double dy = 0;
  design::ImageBox image;
};

struct ZoneDraw {
  double image = 0;
  double imageCount = 0;
  double x = 0;
  double y = 0;
  design::ImageBox size;
  design::ZoneDrag drag;
};

// ImageShown
//
// Where the preview page shows an image of the block that has hot zones:
// its place among the page's images and their count, as ZoneDraw names it,
// and its content box's top-left corner in CSS pixels from the custom
// block's. As the page gave them: the window checks them.
struct ImageShown {
  double image = 0;
  double imageCount = 0;
  double left = 0;
  double top = 0;
};

// ZoneSpot
//
// A zone as the window wrote it: its area's place among the block's areas
// and its coords; for an added zone, its link too.
struct ZoneSpot {
  int area = 0;
  std::vector<int> coords;
  QString href;
};

// PaneRendering
//
// How the engine puts the pages on screen: Qt Quick's software scene graph
// with the engine compositing in software, or the engine compositing
// through OpenGL into a window that is an OpenGL surface from its creation.
enum class PaneRendering { Software, OpenGL };

// PageEvent
//
// What a page in the pane did beyond its own document, which the pane held
// back or refused, or what became of the page, for the window to tell the
// seller. The pane tells each kind at most once per page it loads, after
// Started for that page; a later page may tell it again.
struct PageEvent {
  enum class Kind {
    Started,            // a page the window asked for starts loading
    ScriptsHeld,        // the preview page holds scripts of its own, which did not run
    WindowRefused,      // a new window for `address` was not opened
    DialogRefused,      // a script's alert, confirm or prompt with `text` was not shown
    NavigationRefused,  // the preview did not go to `address`
    Unresponsive,       // the page stopped answering; its page process was ended
    ProcessEnded,       // the page's process ended by itself
    LoadFailed,         // the page at `address` could not be shown: `text` says why, in the engine's words
  };
  Kind kind = Kind::Started;
  QUrl address;
  QString text;
  // For a refused window or navigation: the seller had just clicked in the
  // page, without Ctrl.
  bool clicked = false;
};

// BoxReports
//
// The search box moved by hand on the preview page, as the page reports it
// and the window answers: a drag released (`dropped`), an arrow key's step
// of (dx, dy) CSS pixels, right and down positive (`nudged`), a drag
// refused because the box cannot be moved now (`blocked`). The first two
// answer where the box stands now, or nothing when the window refused it
// and the box goes back. A handle's release (`resized`) answers the field's
// new number and where the box stands, or nothing when the window refused.
struct BoxReports {
  std::function<std::optional<BoxSpot>(const BoxDrop &)> dropped;
  std::function<std::optional<BoxSpot>(double, double)> nudged;
  std::function<void()> blocked;
  std::function<std::optional<BoxSized>(const BoxResize &)> resized;
};

// ZoneReports
//
// Hot zones edited on the preview page: a zone dropped after a move or a
// resize, nudged by an arrow key, removed (Delete), or a rectangle drawn.
// Each answers the zone as the window wrote it, or nothing (false for a
// removal) when the window refused or the seller cancelled, and the page
// shows the zone as it was. `drawn` is called once the page's call has
// returned, so that the window may ask the seller for the link.
struct ZoneReports {
  std::function<std::optional<ZoneSpot>(const ZoneDrop &)> dropped;
  std::function<std::optional<ZoneSpot>(const ZoneNudge &)> nudged;
  std::function<bool(const ShownZone &)> removed;
  std::function<std::optional<ZoneSpot>(const ZoneDraw &)> drawn;
  // The images with hot zones where the page lays them out, each time that
  // changes, for the code check to tell whether the box covers a zone.
  std::function<void(const std::vector<ImageShown> &)> shown;
};

// PaneSettings
//
// What the pane needs from the window: the exact addresses whose images it
// shows from the bundled files given (resource paths) instead of fetching
// them, so that the default design previews offline.
//
// The bundled start page at `startPage` lists the designs the window gives
// (PaneView::setStartDesigns()) as links; choosing one calls
// `openStartDesign` with its place in that list, its 丢弃 calls
// `discardStartDesign` with it, and 丢弃全部 with -1. No other page can. The
// preview page's box and hot zones edited by hand go to `box` and `zones`;
// the pane finds the box by the shape of its style attribute, `boxStyle`
// (markup::PreviewBoxStylePattern()).
struct PaneSettings {
  QMap<QUrl, QString> bundledImages;
  QUrl startPage;
  std::function<void(int)> openStartDesign;
  std::function<void(int)> discardStartDesign;
  BoxReports box;
  ZoneReports zones;
  QString boxStyle;

  // What the pages did that the pane held back or refused (PageEvent).
  std::function<void(const PageEvent &)> pageEvent;

  // How the engine draws, if it has not started yet (PaneModule::startEngine());
  // OpenGL falls back to software where the global share context does not work.
  PaneRendering rendering = PaneRendering::Software;
};

// StartDesign
//
// A design the start page offers: the file's name (or what the design is,
// for one without a file) and beside it its folder (or what tells it apart).
// One kept unsaved, listed apart above the recent files, can be discarded.
struct StartDesign {
  QString name;
  QString detail;
  bool kept = false;
};

// PageBox
//
// Where a preview page's positioned box stands in the page's bytes: the
// value of its style attribute and what it holds, each as an offset and a
// size.
struct PageBox {
  qsizetype styleAt = 0;
  qsizetype styleSize = 0;
  qsizetype contentAt = 0;
  qsizetype contentSize = 0;
};

// PaneView
//
// The web view the module makes inside the pane. Its pages run no scripts
// of their own unless setRunScripts() says so; the pane's own scripts run
// apart from them, in a world the pages cannot see. The preview page counts
// as an https page: an http image or background is fetched over https, and
// other http content is blocked. A page cannot open windows, show dialogs
// or, at previewAddress(), go elsewhere; a link or a search the seller
// Ctrl+clicked opens its address in the user's default browser. A page that
// stops answering while its scripts run has its page process ended; the
// next page starts in a fresh one. Nothing here waits for a page.
class PaneView {
 public:
  virtual ~PaneView() = default;

  // The view as a widget, owned by the pane.
  virtual QWidget *widget() = 0;

  // Loads `address` into the view (the notice page).
  virtual void showAddress(const QUrl &address) = 0;

  // Shows `html`, held in memory, at previewAddress(), served as UTF-8
  // whatever the page itself declares. A page shown anew over the one at
  // previewAddress() keeps its scroll position, and the old page stays on
  // screen until the new one has painted. `box` says where a preview page's
  // box stands in `html` (sizes 0 for another page), so that the next
  // changePage() can change it in place.
  virtual void showPage(const QByteArray &html, const PageBox &box) = 0;

  // Shows `html` as showPage() does, but where the view shows the page at
  // previewAddress() and `html` differs from it only within the box `box`,
  // or only within one image map of the custom code (a hot zone moved,
  // resized, added or removed), changes the box or the map of the shown
  // document in place, with no reload, so that the document equals a fresh
  // load of `html`, once the document is parsed, whatever its images do.
  // Changes asked for while one is being made are merged: the last is
  // shown. A page that needs a reload replaces a page still loading at once.
  virtual void changePage(const QByteArray &html, const PageBox &box) = 0;

  // The fixed address at which showPage() shows its pages.
  virtual QUrl previewAddress() const = 0;

  // The designs the start page lists, most recent first, from now on.
  virtual void setStartDesigns(const QList<StartDesign> &designs) = 0;

  // Whether the preview page's box may be dragged, and the right and top
  // margins it stands at, which a drag shows as it goes.
  virtual void setBoxMargins(bool movable, int right, int top) = 0;

  // The numbers of the box's size fields the preview page's box stands at
  // (文本框宽度, 按钮宽度, 搜索框高度), which its handles show as they go.
  virtual void setBoxSizes(int keywordWidth, int buttonWidth, int height) = 0;

  // Selects the hot zone of the area at `area` among the preview page's
  // areas, when the page reads its coords as `coords`, as a click on it
  // would; the preview page shown next selects it too. Nothing for a zone
  // the page does not have so.
  virtual void selectZone(int area, const std::vector<double> &coords) = 0;

  // Whether the pages run their own scripts, from the next page on; a
  // change shows the preview page anew when the view shows it.
  virtual void setRunScripts(bool run) = 0;
};

// PaneModule
//
// The plugin's one object: starts the web engine and makes views.
class PaneModule {
 public:
  virtual ~PaneModule() = default;
  // Starts the web engine, drawing as `rendering` says, if it has not
  // started; the first createView() starts it otherwise. The engine's start
  // holds the calling thread for a while, so a caller may want it in a step
  // of its own.
  virtual void startEngine(PaneRendering rendering) = 0;
  virtual PaneView *createView(QWidget *parent, const PaneSettings &settings) = 0;
};

#define SearchBoxPaneModule_iid "io.github.qorvex.SearchBoxDesigner.PaneModule/9"
Q_DECLARE_INTERFACE(PaneModule, SearchBoxPaneModule_iid)

#endif  // DESIGNER_PANE_HOST_PANE_MODULE_H_
