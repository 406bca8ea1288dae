#include "zone_probe.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "designer/opening/startup.h"
#include "markup/settings.h"
#include "probe_support.h"
#include "readers.h"

namespace {

// Sliced banners until the block holds `bytes` or more, each the sample banner with
// a map of rectangles 50 x 80 pixels, 60 apart, as an image tool cuts one:
// about 2 KB a banner.
QString ZoneBanners(int bytes) {
  const QString image = QString::fromUtf8(markup::DefaultCustomImageUrl.data(),
                                          static_cast<qsizetype>(markup::DefaultCustomImageUrl.size()));
  QString block;
  for (int banner = 0; block.size() < bytes; ++banner) {
    block += QStringLiteral("<img src=\"%1\" width=\"950\" height=\"150\" usemap=\"#Map%2\" border=\"0\">\n"
                            "<map name=\"Map%2\" id=\"Map%2\">\n")
                 .arg(image)
                 .arg(banner);
    for (int zone = 0; zone < 15; ++zone) {
      block += QStringLiteral("  <area shape=\"rect\" coords=\"%1,20,%2,100\" "
                              "href=\"http://qorvex360.taobao.com/category-%3.htm\" target=\"_blank\">\n")
                   .arg(zone * 60 + 20)
                   .arg(zone * 60 + 70)
                   .arg(zone);
    }
    block += QStringLiteral("</map>\n");
  }
  return block;
}

// The first image's top-left corner in the view.
QPoint ImageCorner(QWebEngineView *view) {
  const QJsonArray corner = QJsonDocument::fromJson(EvaluateInPage(view->page(), QStringLiteral(R"((function () {
    var image = document.images[0];
    if (!image || !image.complete) return '';
    var r = image.getBoundingClientRect();
    return JSON.stringify([Math.round(r.left), Math.round(r.top)]);
  })())")).toUtf8()).array();
  if (corner.size() != 2) {
    Fail("the page shows no image");
  }
  return QPoint(corner.at(0).toInt(), corner.at(1).toInt());
}

// The bare page's own script: an outline over the first zone follows the
// held pointer, as a page moving an element does.
const char kBareZone[] = R"((function () {
  var image = document.images[0].getBoundingClientRect();
  var outline = document.createElement('div');
  outline.style.cssText = 'position:absolute;width:50px;height:80px;outline:1px solid #1677ff;' +
      'background:rgba(22,119,255,.12);pointer-events:none;left:' + (image.left + scrollX + 20) + 'px;top:' +
      (image.top + scrollY + 20) + 'px';
  document.documentElement.appendChild(outline);
  var from = null;
  document.addEventListener('pointerdown', function (e) { from = [e.clientX, e.clientY]; e.preventDefault(); });
  document.addEventListener('mousedown', function (e) { e.preventDefault(); });
  document.addEventListener('pointermove', function (e) {
    if (from) outline.style.transform = 'translate(' + (e.clientX - from[0]) + 'px,' + (e.clientY - from[1]) + 'px)';
  });
  document.addEventListener('pointerup', function () { from = null; });
  return 'ready';
})())";

bool ZonesReady(QWebEngineView *view) {
  auto answer = std::make_shared<std::optional<bool>>();
  view->page()->runJavaScript(QStringLiteral("!!(self.searchBoxZones && searchBoxZones.ready)"),
                              QWebEngineScript::ApplicationWorld,
                              [answer](const QVariant &value) { *answer = value.toBool(); });
  return QTest::qWaitFor([&] { return answer->has_value(); }, 10000) && **answer;
}

// Shows `block` by the preview command and waits until its zones are ready.
void Preview(StartedDesigner &designer, const QString &block) {
  designer.fixture.set("mmozidingyi", block);
  if (TimeLoad(designer.pane(), designer.previewUrl(), [&] { designer.clickPreview(); }) < 0 ||
      !QTest::qWaitFor([&] { return ZonesReady(designer.pane()); }, 60000)) {
    Fail("the preview's zones never became ready");
  }
  static_cast<void>(QTest::qWaitFor([&] { return ImageCorner(designer.pane()).x() >= 0; }, 20000));
}

// Presses on the first zone and moves past the drag threshold, then times
// `rounds` moves of 3 px back and forth until the view's frame changes.
void TimeMoves(FrameWatch &frames, QWebEngineView *view, int rounds, std::vector<double> &ms) {
  QWidget *input = view->focusProxy();
  const QPoint from = ImageCorner(view) + QPoint(45, 60);
  TimeHeldMoves(frames, input, from, QPoint(20, 0), rounds, ms);
  // Back where it was: no zone moves.
  SendMouse(input, QEvent::MouseMove, from, Qt::LeftButton);
  QTest::qWait(50);
  SendMouse(input, QEvent::MouseButtonRelease, from, Qt::NoButton);
  QTest::qWait(200);
}

// Asks the page for its first area's coords again and again, each question
// as soon as the last is answered, until they are `coords`: when it first
// said so, 0 if not within 10 s.
std::int64_t FirstShown(QWebEngineView *view, const QString &coords) {
  QEventLoop loop;
  std::int64_t shownNs = 0;
  auto ask = std::make_shared<std::function<void()>>();
  QPointer<QWebEngineView> alive(view);
  *ask = [&, ask] {
    view->page()->runJavaScript(QStringLiteral("document.getElementsByTagName('area')[0].getAttribute('coords')"),
                                QWebEngineScript::ApplicationWorld, [&, ask](const QVariant &answer) {
                                  if (shownNs != 0) {
                                    return;
                                  }
                                  if (answer.toString() == coords) {
                                    shownNs = MonotonicNs();
                                    loop.quit();
                                  } else if (alive) {
                                    (*ask)();
                                  }
                                });
  };
  (*ask)();
  QTimer::singleShot(10000, &loop, &QEventLoop::quit);
  loop.exec();
  const std::int64_t shown = shownNs;
  shownNs = -1;  // a late answer finds the wait over
  return shown;
}

struct Releases {
  std::vector<double> memoMs;  // from the release until the memo changed
  std::vector<double> pageMs;  // until the shown page's area has the new coords
};

// With the live preview on, `rounds` drags of the first zone by 30 px right
// and back, each from the release until the memo changed and until the
// shown document's area says so, both checked against the coords written.
Releases TimeReleases(StartedDesigner &designer, int rounds) {
  auto *memo = designer.fixture.window.findChild<QPlainTextEdit *>(QStringLiteral("mmozidingyi"));
  QWidget *input = designer.pane()->focusProxy();
  designer.fixture.setLivePreview(true);
  QTest::qWait(1500);
  if (!QTest::qWaitFor([&] { return ZonesReady(designer.pane()); }, 60000)) {
    Fail("the live preview's zones never became ready");
  }
  const QPoint corner = ImageCorner(designer.pane());
  Releases times;
  for (int round = 0; round < rounds; ++round) {
    const int left = round % 2 == 0 ? 20 : 50;
    const QPoint from = corner + QPoint(left + 25, 60);
    const QPoint by(round % 2 == 0 ? 30 : -30, 0);
    SendMouse(input, QEvent::MouseMove, from, Qt::NoButton);
    SendMouse(input, QEvent::MouseButtonPress, from, Qt::LeftButton);
    QTest::qWait(30);
    std::int64_t changedNs = 0;
    for (int step = 1; step <= 4; ++step) {
      SendMouse(input, QEvent::MouseMove, from + by * step / 4, Qt::LeftButton);
      QTest::qWait(20);
    }
    const QMetaObject::Connection changed = QObject::connect(memo, &QPlainTextEdit::textChanged, [&] {
      if (changedNs == 0) {
        changedNs = MonotonicNs();
      }
    });
    const QString coords = QStringLiteral("%1,20,%2,100").arg(left + by.x()).arg(left + by.x() + 50);
    const std::int64_t releaseNs = MonotonicNs();
    SendMouse(input, QEvent::MouseButtonRelease, from + by, Qt::NoButton);
    const std::int64_t shownNs = FirstShown(designer.pane(), coords);
    QObject::disconnect(changed);
    if (changedNs == 0 || !memo->document()->findBlockByNumber(2).text().contains(QStringLiteral("coords=\"%1\"").arg(coords))) {
      Fail("a drag did not write the zone's coords");
    }
    if (shownNs == 0) {
      Fail("the page never showed the zone's new coords");
    }
    times.memoMs.push_back(MsBetween(releaseNs, changedNs));
    times.pageMs.push_back(MsBetween(releaseNs, shownNs));
    QTest::qWait(100);
  }
  designer.fixture.setLivePreview(false);
  return times;
}

}  // namespace

int RunZoneProbe(int &argc, char **argv, int rounds) {
  PrepareDesignerProcess();
  BenchApplication application(argc, argv);
  SetUpDesignerApplication();
  StartedDesigner designer;
  const QString small = ZoneBanners(1800);
  Preview(designer, small);
  BareView bare(designer.pane());
  if (TimeLoad(&bare, designer.previewUrl(), [&] { bare.load(designer.previewUrl()); }) < 0 ||
      !QTest::qWaitFor([&] { return ImageCorner(&bare).x() >= 0; }, 20000) ||
      EvaluateInPage(bare.page(), QString::fromLatin1(kBareZone)) != QLatin1String("ready")) {
    Fail("the bare view did not show the page");
  }

  FrameWatch paneFrames(application, designer.pane());
  FrameWatch bareFrames(application, &bare);
  std::vector<double> paneMs, bareMs;
  for (int block = 0; block < 3; ++block) {
    TimeMoves(paneFrames, designer.pane(), rounds / 3 + 1, paneMs);
    TimeMoves(bareFrames, &bare, rounds / 3 + 1, bareMs);
  }
  const Releases release2k = TimeReleases(designer, rounds);
  const QString large = ZoneBanners(1 << 20);
  Preview(designer, large);
  const Releases release1m = TimeReleases(designer, rounds);

  PrintResult({QStringLiteral("probe=zones"), QStringLiteral("platform=") + QGuiApplication::platformName(),
               QStringLiteral("block2k_bytes=") + QString::number(small.toUtf8().size()),
               QStringLiteral("block1m_bytes=") + QString::number(large.toUtf8().size()),
               QStringLiteral("move_ms=") + List(paneMs), QStringLiteral("bare_move_ms=") + List(bareMs),
               QStringLiteral("release2k_ms=") + List(release2k.memoMs),
               QStringLiteral("release1m_ms=") + List(release1m.memoMs),
               QStringLiteral("shown2k_ms=") + List(release2k.pageMs),
               QStringLiteral("shown1m_ms=") + List(release1m.pageMs)});
  return 0;
}
