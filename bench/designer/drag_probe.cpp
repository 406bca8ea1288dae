#include "drag_probe.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <memory>
#include <optional>
#include <vector>

#include "designer/opening/startup.h"
#include "probe_support.h"
#include "readers.h"

namespace {

// The centre of the preview page's box in the view, as the page lays it out
// (the bare page's script, which rewrites its style, keeps it).
QPoint BoxCentre(QWebEngineView *view) {
  const QString at = EvaluateInPage(view->page(), QStringLiteral(R"((function () {
    var box = self.bareBox || %1;
    if (!box) return '';
    var r = box.getBoundingClientRect();
    return JSON.stringify([Math.round(r.left + r.width / 2), Math.round(r.top + r.height / 2)]);
  })())").arg(PreviewBoxExpression()));
  const QJsonArray point = QJsonDocument::fromJson(at.toUtf8()).array();
  if (point.size() != 2) {
    Fail("the page has no box");
  }
  return QPoint(point.at(0).toInt(), point.at(1).toInt());
}

// The bare page's own script: the box follows the held pointer, as a page
// moving an element does.
const char kBareDrag[] = R"((function () {
  var box = self.bareBox = @BOX@;
  var from = null;
  document.addEventListener('pointerdown', function (e) { from = [e.clientX, e.clientY]; });
  document.addEventListener('pointermove', function (e) {
    if (from) box.style.transform = 'translate(' + (e.clientX - from[0]) + 'px,' + (e.clientY - from[1]) + 'px)';
  });
  document.addEventListener('pointerup', function () { from = null; });
  return 'ready';
})())";

// Presses on the box and moves past the drag threshold, then times `rounds`
// moves of 3 px back and forth until the view's frame changes.
void TimeMoves(FrameWatch &frames, QWebEngineView *view, int rounds, std::vector<double> &ms) {
  QWidget *input = view->focusProxy();
  const QPoint from = BoxCentre(view);
  TimeHeldMoves(frames, input, from, QPoint(-20, 0), rounds, ms);
  SendMouse(input, QEvent::MouseButtonRelease, from + QPoint(-20, 0), Qt::NoButton);
}

}  // namespace

int RunDragProbe(int &argc, char **argv, int rounds) {
  PrepareDesignerProcess();
  BenchApplication application(argc, argv);
  SetUpDesignerApplication();
  StartedDesigner designer;
  WindowFixture &fixture = designer.fixture;
  if (TimeLoad(designer.pane(), designer.previewUrl(), [&] { designer.clickPreview(); }) < 0) {
    Fail("the preview did not show");
  }
  auto ready = [&] {
    auto answer = std::make_shared<std::optional<bool>>();
    designer.pane()->page()->runJavaScript(
        QStringLiteral("!!(self.searchBoxDrag && self.searchBoxDrag.ready)"), QWebEngineScript::ApplicationWorld,
        [answer](const QVariant &value) { *answer = value.toBool(); });
    return QTest::qWaitFor([&] { return answer->has_value(); }, 10000) && **answer;
  };
  if (!QTest::qWaitFor(ready, 20000)) {
    Fail("the pane's drag never became ready");
  }
  BareView bare(designer.pane());
  if (TimeLoad(&bare, designer.previewUrl(), [&] { bare.load(designer.previewUrl()); }) < 0 ||
      EvaluateInPage(bare.page(), QString::fromLatin1(kBareDrag).replace(QLatin1String("@BOX@"),
                                                                         PreviewBoxExpression())) !=
          QLatin1String("ready")) {
    Fail("the bare view did not show the page");
  }

  FrameWatch paneFrames(application, designer.pane());
  FrameWatch bareFrames(application, &bare);
  std::vector<double> paneMs, bareMs;
  for (int block = 0; block < 3; ++block) {
    TimeMoves(paneFrames, designer.pane(), rounds / 3 + 1, paneMs);
    TimeMoves(bareFrames, &bare, rounds / 3 + 1, bareMs);
  }

  // Each drag from the release until the top margin, written after the
  // right one, changed; both checked against the drag's movement.
  QLineEdit *right = fixture.field("edtyoubianju");
  QLineEdit *top = fixture.field("edtdingbianju");
  std::vector<double> releaseMs;
  QWidget *input = designer.pane()->focusProxy();
  for (int round = 0; round < rounds; ++round) {
    const int rightBefore = right->text().toInt();
    const int topBefore = top->text().toInt();
    const QPoint from = BoxCentre(designer.pane());
    SendMouse(input, QEvent::MouseMove, from, Qt::NoButton);
    SendMouse(input, QEvent::MouseButtonPress, from, Qt::LeftButton);
    QTest::qWait(30);
    const QPoint by(round % 2 == 0 ? -40 : 40, round % 2 == 0 ? 30 : -30);
    for (int step = 1; step <= 4; ++step) {
      SendMouse(input, QEvent::MouseMove, from + by * step / 4, Qt::LeftButton);
      QTest::qWait(20);
    }
    std::int64_t writtenNs = 0;
    const QMetaObject::Connection written =
        QObject::connect(top, &QLineEdit::textChanged, [&] { writtenNs = MonotonicNs(); });
    const std::int64_t releaseNs = MonotonicNs();
    SendMouse(input, QEvent::MouseButtonRelease, from + by, Qt::NoButton);
    const bool done = QTest::qWaitFor([&] { return writtenNs != 0; }, 10000);
    QObject::disconnect(written);
    if (!done || right->text().toInt() != rightBefore - by.x() || top->text().toInt() != topBefore + by.y()) {
      Fail("a drag did not write both margins");
    }
    releaseMs.push_back(MsBetween(releaseNs, writtenNs));
    QTest::qWait(100);
  }

  PrintResult({QStringLiteral("probe=drag"), QStringLiteral("platform=") + QGuiApplication::platformName(),
               QStringLiteral("move_ms=") + List(paneMs), QStringLiteral("bare_move_ms=") + List(bareMs),
               QStringLiteral("release_ms=") + List(releaseMs)});
  return 0;
}
