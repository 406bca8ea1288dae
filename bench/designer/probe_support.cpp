#include "probe_support.h"

#include <QBuffer>
#include <QEventLoop>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <algorithm>

#include "markup/commands.h"
#include "markup/settings.h"
#include "pane_settings.h"
#include "readers.h"

QByteArray BackgroundPng() {
  QImage image(64, 64, QImage::Format_RGB32);
  image.fill(QColor(0xee, 0xee, 0xf4));
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png;
}

StartedDesigner::StartedDesigner()
    : server(BackgroundPng(), "image/png", true), fixture(Addresses(server)) {
  const bool shown = QTest::qWaitFor(
      [&] { return pane() && BodyText(pane()).contains(QStringLiteral("欢迎使用")); }, 90000);
  if (!shown) {
    Fail("the notice page never showed");
  }
}

DesignerAddresses StartedDesigner::Addresses(const LoopbackHttpServer &server) {
  DesignerAddresses addresses;
  addresses.previewBackground = server.url(QStringLiteral("/preview-background.png"));
  return addresses;
}

QUrl StartedDesigner::previewUrl() const { return fixture.previewUrl(); }

QByteArray StartedDesigner::expectedPreviewFile() const {
  const std::string background = server.url(QStringLiteral("/preview-background.png")).toStdString();
  return Bytes(markup::FinishPreview(markup::StartPreview(SettingsOfWindow(&fixture.window)),
                                     background));
}

bool WaitSleeping(const std::function<bool()> &done, int ms) { return QTest::qWaitFor(done, ms); }

bool WaitRunning(const std::function<bool()> &done, int ms) {
  if (done()) {
    return true;
  }
  QEventLoop loop;
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, &loop, [&] {
    if (done()) {
      loop.quit();
    }
  });
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  look.start(1);
  loop.exec();
  return done();
}

BareView::BareView(const QWebEngineView *pane) {
  ConfigurePaneSettings(settings());
  resize(pane->size());
  move(0, 0);
  show();
}

double TimeLoad(QWebEngineView *view, const QUrl &expected, const std::function<void()> &start,
                double *syncMs, double *stallMs) {
  QSignalSpy finished(view->page(), &QWebEnginePage::loadFinished);
  StallMeter stalls(5);
  stalls.start();
  const std::int64_t startNs = MonotonicNs();
  start();
  const std::int64_t returnedNs = MonotonicNs();
  if (finished.isEmpty() && !finished.wait(180000)) {
    return -1;
  }
  const std::int64_t loadedNs = MonotonicNs();
  if (syncMs) {
    *syncMs = MsBetween(startNs, returnedNs);
  }
  if (stallMs) {
    *stallMs = stalls.longestMs();
  }
  if (!finished.first().value(0).toBool() || view->url() != expected) {
    return -1;
  }
  return MsBetween(startNs, loadedNs);
}

QString BodyText(QWebEngineView *view) {
  return EvaluateInPage(view->page(), QStringLiteral("document.body.innerText"));
}

bool SingleColour(const QImage &image) {
  const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
  const QRgb first = pixels.pixel(0, 0);
  for (int y = 0; y < pixels.height(); ++y) {
    const auto *line = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
    for (int x = 0; x < pixels.width(); ++x) {
      if (line[x] != first) {
        return false;
      }
    }
  }
  return true;
}

double LongestStallWhileTyping(QWidget *editor, int keys, int afterMs) {
  constexpr int kTypingIntervalMs = 60;  // a brisk typist: faster than the live pause
  StallMeter stalls(1);
  int typed = 0;
  QTimer typist;
  typist.setInterval(kTypingIntervalMs);
  QObject::connect(&typist, &QTimer::timeout, [&] {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QCoreApplication::sendEvent(editor, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QCoreApplication::sendEvent(editor, &release);
    if (++typed == keys) {
      typist.stop();
    }
  });
  stalls.start();
  typist.start();
  if (!QTest::qWaitFor([&] { return typed == keys; }, 60000)) {
    Fail("the typing did not finish");
  }
  QTest::qWait(afterMs);
  return stalls.longestMs();
}

// A custom block of about `bytes`, as a seller pastes one: the default
// banner with an image map of many lines over it.
QString CustomCode(int bytes) {
  QString code = QString::fromStdString(markup::TSearchBoxSettings().mmozidingyi) +
                 QStringLiteral("<map name=\"banner\">\n");
  for (int i = 0; code.size() < bytes - 7; ++i) {
    code += QStringLiteral("<area shape=\"rect\" coords=\"%1,0,%2,30\" href=\"http://shop.example.com/i%1\">\n")
                .arg(i)
                .arg(i + 30);
  }
  return code + QStringLiteral("</map>\n");
}

void SendMouse(QWidget *target, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, at, target->mapToGlobal(at), button, buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &event);
}

void TimeHeldMoves(FrameWatch &frames, QWidget *input, QPoint from, QPoint by, int rounds, std::vector<double> &ms) {
  const QPoint further(by.x() > 0 ? 3 : by.x() < 0 ? -3 : 0, by.y() > 0 ? 3 : by.y() < 0 ? -3 : 0);
  SendMouse(input, QEvent::MouseMove, from, Qt::NoButton);
  SendMouse(input, QEvent::MouseButtonPress, from, Qt::LeftButton);
  QTest::qWait(50);
  SendMouse(input, QEvent::MouseMove, from + by, Qt::LeftButton);
  QTest::qWait(100);
  for (int round = 0; round <= rounds; ++round) {
    const QPoint at = from + by + (round % 2 == 0 ? further : QPoint());
    const double taken = frames.timeChange([&] { SendMouse(input, QEvent::MouseMove, at, Qt::LeftButton); });
    if (taken < 0) {
      Fail("a pointer move did not change the view's frame");
    }
    if (round > 0) {
      ms.push_back(taken);
    }
  }
}
