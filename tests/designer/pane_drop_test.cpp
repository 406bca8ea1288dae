// A drag that starts in the pane, made by the X server's own pointer: it
// never lands on the window as a dropped design.
#include <QDropEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

#include <functional>
#include <vector>

#include "designer/opening/startup.h"
#include "private_display.h"
#include "readers.h"
#include "real_input.h"
#include "window_fixture.h"

namespace {

// Every drag event that reaches a widget of `window` outside its pane.
class DragEvents : public QObject {
 public:
  DragEvents(QWidget *window, QWidget *pane) : window(window), pane(pane) { qApp->installEventFilter(this); }
  ~DragEvents() override { qApp->removeEventFilter(this); }

  int seen = 0;
  int withoutSource = 0;
  QStringList formats;  // of the last one

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    const QEvent::Type type = event->type();
    if ((type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop) && watched->isWidgetType()) {
      auto *widget = static_cast<QWidget *>(watched);
      if ((widget == window || window->isAncestorOf(widget)) && widget != pane && !pane->isAncestorOf(widget)) {
        const auto *drop = static_cast<QDropEvent *>(event);
        ++seen;
        withoutSource += drop->source() ? 0 : 1;
        formats = drop->mimeData()->formats();
      }
    }
    return false;
  }

 private:
  QWidget *window;
  QWidget *pane;
};

// Runs `steps` one after the other, `ms` apart, from the event loop: the
// engine's drag runs a loop of its own until the button is released.
void RunSteps(std::vector<std::function<void()>> steps, int ms) {
  auto remaining = std::make_shared<std::vector<std::function<void()>>>(std::move(steps));
  auto next = std::make_shared<std::function<void()>>();
  *next = [remaining, next, ms] {
    if (remaining->empty()) {
      return;
    }
    const std::function<void()> step = remaining->front();
    remaining->erase(remaining->begin());
    step();
    QTimer::singleShot(ms, *next);
  };
  QTimer::singleShot(0, *next);
}

}  // namespace

class PaneDropTest : public QObject {
  Q_OBJECT

 public:
  static void initMain() {
    UsePrivateDisplayIfXcb();
    PrepareDesignerProcess();
  }

 private slots:
  // The banner dragged with Ctrl held, as the page would let it be, out of
  // the pane and dropped on the form: the window sees the drag come from
  // the program and opens nothing.
  void theBannerDraggedOutOfThePaneOpensNothing() {
    if (!RealInput::Connection()) {
      QSKIP("the engine's own drag needs the X server's pointer (ctest label xvfb)");
    }
    WindowFixture f;
    f.preview();
    QTRY_VERIFY_WITH_TIMEOUT(f.pane() && f.pane()->url() == f.previewUrl(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(
        EvaluateInPage(f.pane()->page(), QStringLiteral("String(document.images[0].complete)")) == QLatin1String("true"),
        20000);
    const QJsonArray corner = QJsonDocument::fromJson(EvaluateInPage(f.pane()->page(), QStringLiteral(R"((function () {
      var r = document.images[0].getBoundingClientRect();
      return JSON.stringify([r.left, r.top]);
    })())")).toUtf8()).array();
    QWidget *view = f.pane()->focusProxy();
    const QPoint from = view->mapToGlobal(QPoint(corner.at(0).toInt() + 100, corner.at(1).toInt() + 120));
    auto *label = f.window.findChild<QLabel *>(QStringLiteral("lbl1"));
    const QPoint to = label->mapToGlobal(label->rect().center());
    const qreal ratio = view->devicePixelRatioF();
    auto device = [ratio](QPoint at) { return QPoint(qRound(at.x() * ratio), qRound(at.y() * ratio)); };
    const QString title = f.window.windowTitle();
    DragEvents events(&f.window, f.window.findChild<QWidget *>(QStringLiteral("wb1")));

    RealInput input(RealInput::Connection());
    bool released = false;
    std::vector<std::function<void()>> steps;
    steps.push_back([&] { input.moveTo(device(from)); });
    steps.push_back([&] { input.key(RealInput::kControl, true); });
    steps.push_back([&] { input.button(1, true); });
    for (int step = 1; step <= 20; ++step) {
      steps.push_back([&, step] { input.moveTo(device(from + (to - from) * step / 20)); });
    }
    steps.push_back([&] { input.moveTo(device(to + QPoint(1, 1))); });
    steps.push_back([&] { input.button(1, false); });
    steps.push_back([&] {
      input.key(RealInput::kControl, false);
      released = true;
    });
    RunSteps(steps, 40);
    QTRY_VERIFY_WITH_TIMEOUT(released, 20000);
    QTest::qWait(1000);

    QVERIFY2(events.seen > 0, "no drag reached the form");
    QCOMPARE(events.withoutSource, 0);
    QVERIFY2(f.boxes.errors.isEmpty() && f.boxes.problems.isEmpty(),
             qPrintable(f.boxes.errors.isEmpty() ? f.boxes.problems.value(0).text : f.boxes.errors.value(0).text));
    QCOMPARE(f.window.windowTitle(), title);
    // The engine's drag of the image, with its address.
    QVERIFY2(events.formats.contains(QStringLiteral("text/uri-list")), qPrintable(events.formats.join(' ')));
  }
};

QTEST_MAIN(PaneDropTest)
#include "pane_drop_test.moc"
