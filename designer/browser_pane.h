#ifndef DESIGNER_BROWSER_PANE_H_
#define DESIGNER_BROWSER_PANE_H_

#include <QUrl>
#include <QWidget>

class QWebEngineSettings;
class QWebEngineView;

// TBrowserPane
//
// The window's browser pane `wb1`. Starting the web engine takes far longer
// than painting the window, so the pane makes its web view only once it has
// been painted for the first time, and keeps an address asked for before
// that until the view can load it. Where the view renders through OpenGL, a
// hidden OpenGL child makes the window an OpenGL window from its creation, so
// that the view arriving later does not make Qt tear the native window down
// and map it again.
class TBrowserPane : public QWidget {
  Q_OBJECT

 public:
  explicit TBrowserPane(QWidget *parent = nullptr);

  // The address the view loads first, once it is made after the first paint.
  void startWith(const QUrl &address) { pendingAddress = address; }

  // Loads `address` into the pane; before the view exists, the view is made
  // at once and loads it first.
  void showAddress(const QUrl &address);

  // The web view, or nullptr while it is not made yet.
  QWebEngineView *view() const { return webView; }

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  void createView();

  QWebEngineView *webView = nullptr;
  QUrl pendingAddress;
  bool viewScheduled = false;
};

// ConfigurePaneSettings()
//
// The pane's browser settings: a page may show remote images but read no
// local file, and a page without a charset of its own is read as UTF-8.
void ConfigurePaneSettings(QWebEngineSettings *settings);

#endif  // DESIGNER_BROWSER_PANE_H_
