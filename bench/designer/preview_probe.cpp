#include "command_probe.h"

#include <QClipboard>
#include <QColorDialog>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "designer/Unitsousuokuang.h"
#include "markup/line_list.h"
#include "markup/placement.h"
#include "markup/preview_page.h"
#include "markup/search_box.h"
#include "probe_support.h"

namespace {

const QString kNoticeMarker = QStringLiteral("欢迎使用");
const QString kHotWordMarker = QStringLiteral("热搜：");

QString List(const std::vector<double> &values) {
  QStringList parts;
  for (double value : values) {
    parts.append(QString::number(value, 'f', 3));
  }
  return parts.join(QLatin1Char(','));
}

[[noreturn]] void Fail(const char *what) {
  std::fprintf(stderr, "probe check failed: %s\n", what);
  std::fflush(stderr);
  std::_Exit(3);
}

QByteArray FileBytes(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString BodyText(QWebEngineView *view) {
  return EvaluateInPage(view->page(), QStringLiteral("document.body.innerText"));
}

// Runs `start`, then waits for the view's next finished load. Gives the
// milliseconds from `start` to the load's end; in `syncMs` how long `start`
// itself took and in `stallMs` the longest time the event loop could not run
// a 5 ms timer meanwhile (what a user would feel as a frozen window); -1 when
// the load failed or ended elsewhere.
double TimeLoad(QWebEngineView *view, const QUrl &expected, const std::function<void()> &start,
                double *syncMs = nullptr, double *stallMs = nullptr) {
  QSignalSpy finished(view->page(), &QWebEnginePage::loadFinished);
  std::int64_t lastTickNs = 0;
  std::int64_t longestGapNs = 0;
  QTimer ticker;
  ticker.setInterval(5);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    const std::int64_t now = MonotonicNs();
    longestGapNs = std::max(longestGapNs, now - lastTickNs);
    lastTickNs = now;
  });
  ticker.start();
  const std::int64_t startNs = MonotonicNs();
  lastTickNs = startNs;
  start();
  const std::int64_t returnedNs = MonotonicNs();
  if (finished.isEmpty() && !finished.wait(180000)) {
    return -1;
  }
  const std::int64_t loadedNs = MonotonicNs();
  ticker.stop();
  if (syncMs) {
    *syncMs = MsBetween(startNs, returnedNs);
  }
  if (stallMs) {
    *stallMs = static_cast<double>(std::max(longestGapNs, loadedNs - lastTickNs)) / 1e6;
  }
  if (!finished.first().value(0).toBool() || view->url() != expected) {
    return -1;
  }
  return MsBetween(startNs, loadedNs);
}

void ConfigureLikePane(QWebEngineView &view) {
  QWebEngineSettings *settings = view.settings();
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
  settings->setDefaultTextEncoding(QStringLiteral("UTF-8"));
}

// Runs `action`, then the event loop until a frame of `window` has been
// painted and flushed (the dispatch that painted it has returned).
double TimeToNextFrame(BenchApplication &application, QWidget &window,
                       const std::function<void()> &action) {
  QEventLoop loop;
  bool painted = false;
  std::int64_t frameNs = 0;
  application.afterNotify = [&](QObject *receiver, QEvent *event, int depth) {
    if (receiver == &window && event->type() == QEvent::Paint) {
      painted = true;
    }
    if (depth == 0 && painted && !frameNs) {
      frameNs = MonotonicNs();
      loop.quit();
    }
  };
  QTimer::singleShot(30000, &loop, &QEventLoop::quit);
  const std::int64_t startNs = MonotonicNs();
  action();
  if (!frameNs) {
    loop.exec();
  }
  application.afterNotify = nullptr;
  return frameNs ? MsBetween(startNs, frameNs) : -1;
}

// The designer window as the program starts it, its preview background on a
// loopback server, its boxes recorded, in a temporary current directory,
// with the notice page shown (the engine has started).
struct StartedDesigner {
  StartedDesigner() : window(Addresses(server)) {
    QDir::setCurrent(directory.path());
    window.setMessageBoxes(&boxes);
    window.show();
    const bool shown = QTest::qWaitFor(
        [&] {
          return window.browserPane() && BodyText(window.browserPane()).contains(kNoticeMarker);
        },
        90000);
    if (!shown) {
      Fail("the notice page never showed");
    }
  }
  static DesignerAddresses Addresses(const LoopbackImageServer &server) {
    DesignerAddresses addresses;
    addresses.previewBackground = server.url();
    return addresses;
  }
  QWebEngineView *pane() const { return window.browserPane(); }
  QUrl previewUrl() const { return QUrl::fromLocalFile(QDir::currentPath() + "/files.html"); }
  void clickPreview() {
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("btntiaoshi")),
                      Qt::LeftButton);
  }
  QByteArray expectedPreviewFile() const {
    const markup::TSearchBoxSettings settings = SettingsOfWindow(&window);
    return Bytes(markup::LineListText(markup::BuildPreviewPage(
        settings, markup::ComputePlacement(settings), server.url().toStdString())));
  }

  QTemporaryDir directory;
  LoopbackImageServer server;
  RecordingMessageBoxes boxes;
  Tfrmsousuokuang window;
};

}  // namespace

int RunPreviewProbe(int &argc, char **argv, int rounds) {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  BenchApplication application(argc, argv);
  StartedDesigner designer;

  QWebEngineView bare;
  ConfigureLikePane(bare);
  bare.resize(designer.pane()->size());
  bare.move(0, 0);
  bare.show();
  const QUrl notice = designer.pane()->url();
  if (TimeLoad(&bare, notice, [&] { bare.load(notice); }) < 0) {
    Fail("the bare view did not load the notice page");
  }

  const QUrl preview = designer.previewUrl();
  if (TimeLoad(designer.pane(), preview, [&] { designer.clickPreview(); }) < 0) {
    Fail("the preview did not load in the pane");
  }
  if (FileBytes(preview.toLocalFile()) != designer.expectedPreviewFile()) {
    Fail("files.html differs from the markup library's preview page");
  }
  const QString paneText = BodyText(designer.pane());
  if (!paneText.contains(kHotWordMarker) || !paneText.contains(QStringLiteral("Lumaset"))) {
    Fail("the pane does not show the preview page");
  }
  if (TimeLoad(&bare, preview, [&] { bare.load(preview); }) < 0 || BodyText(&bare) != paneText) {
    Fail("the bare view does not show the same page");
  }

  std::vector<double> windowMs, windowSyncMs, windowPressMs, windowWithPressMs, windowStallMs,
      bareMs, bareSyncMs, bareStallMs;
  for (int round = 0; round < rounds; ++round) {
    auto timeWindow = [&] {
      double syncMs = 0;
      double stallMs = 0;
      // Pressed and released apart: the press only repaints the button (the
      // user's finger is still down); the release is the click that runs the
      // command.
      auto *button = designer.window.findChild<QPushButton *>(QStringLiteral("btntiaoshi"));
      const std::int64_t pressNs = MonotonicNs();
      QTest::mousePress(button, Qt::LeftButton);
      const double pressMs = MsBetween(pressNs, MonotonicNs());
      QCoreApplication::processEvents();
      const double ms = TimeLoad(
          designer.pane(), preview, [&] { QTest::mouseRelease(button, Qt::LeftButton); }, &syncMs,
          &stallMs);
      if (ms < 0 || !designer.boxes.errors.isEmpty()) {
        Fail("a timed preview did not load");
      }
      windowWithPressMs.push_back(pressMs + ms);
      windowPressMs.push_back(pressMs);
      windowMs.push_back(ms);
      windowSyncMs.push_back(syncMs);
      windowStallMs.push_back(stallMs);
    };
    auto timeBare = [&] {
      double syncMs = 0;
      double stallMs = 0;
      const double ms = TimeLoad(
          &bare, preview, [&] { bare.load(preview); }, &syncMs, &stallMs);
      if (ms < 0) {
        Fail("a timed bare load did not finish");
      }
      bareMs.push_back(ms);
      bareSyncMs.push_back(syncMs);
      bareStallMs.push_back(stallMs);
    };
    if (round % 2 == 0) {
      timeWindow();
      timeBare();
    } else {
      timeBare();
      timeWindow();
    }
  }
  PrintResult({QStringLiteral("probe=preview"),
               QStringLiteral("platform=") + QGuiApplication::platformName(),
               QStringLiteral("window_ms=") + List(windowMs),
               QStringLiteral("window_sync_ms=") + List(windowSyncMs),
               QStringLiteral("window_press_ms=") + List(windowPressMs),
               QStringLiteral("window_with_press_ms=") + List(windowWithPressMs),
               QStringLiteral("bare_ms=") + List(bareMs),
               QStringLiteral("bare_sync_ms=") + List(bareSyncMs),
               QStringLiteral("window_stall_ms=") + List(windowStallMs),
               QStringLiteral("bare_stall_ms=") + List(bareStallMs),
               QStringLiteral("background_requests=%1").arg(designer.server.requests())});
  return 0;
}

namespace {

constexpr int kCustomCodeBytes = 16 * 1024 * 1024;
constexpr int kHotWords = 10000;
constexpr int kAddressBytes = 1024 * 1024;

// Paragraphs of Chinese and ASCII text, LF-separated as the memo holds
// them, exactly kCustomCodeBytes bytes of UTF-8.
QString HugeCustomCode() {
  std::string code;
  code.reserve(kCustomCodeBytes);
  for (int line = 1;; ++line) {
    const std::string next =
        QStringLiteral(
            "<p class=\"c%1\">自定义装修代码第%1行：店铺公告、活动说明与商品推荐。</p>\n")
            .arg(line, 6, 10, QLatin1Char('0'))
            .toStdString();
    if (code.size() + next.size() > kCustomCodeBytes) {
      break;
    }
    code += next;
  }
  code.append(kCustomCodeBytes - code.size(), 'x');
  return QString::fromStdString(code);
}

QString ManyHotWords() {
  QStringList words;
  for (int i = 1; i <= kHotWords; ++i) {
    words.append(QStringLiteral("热词%1").arg(i, 5, 10, QLatin1Char('0')));
  }
  return words.join(QLatin1Char('|'));
}

QString HugeAddress() {
  const QString prefix = QStringLiteral("http://");
  const QString suffix = QStringLiteral(".taobao.com");
  return prefix + QString(kAddressBytes - prefix.size() - suffix.size(), QLatin1Char('q')) + suffix;
}

QByteArray ClipboardBytes() {
  const QMimeData *data = QGuiApplication::clipboard()->mimeData();
  return data ? data->text().toUtf8() : QByteArray();
}

}  // namespace

int RunHandlerProbe(int &argc, char **argv, const QString &scenario, int rounds) {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  BenchApplication application(argc, argv);
  StartedDesigner designer;
  Tfrmsousuokuang &window = designer.window;
  auto *memo = window.findChild<QPlainTextEdit *>(QStringLiteral("mmozidingyi"));
  auto *hotWords = window.findChild<QLineEdit *>(QStringLiteral("edtreci"));
  auto *address = window.findChild<QLineEdit *>(QStringLiteral("edtdizhi"));
  auto *colorField = window.findChild<QLineEdit *>(QStringLiteral("edtsexi"));

  // Each input is set on its own: together, every one of the 10,000 hot-word
  // links would carry the 1 MiB address (about 10 GiB of markup).
  QWidget *typedInto = address;
  QString input;
  std::function<void()> setInput = [] {};
  std::function<QString()> heldInput = [] { return QString(); };
  if (scenario == QLatin1String("code16M")) {
    input = HugeCustomCode();
    typedInto = memo;
    setInput = [&] { memo->setPlainText(input); };
    heldInput = [&] { return memo->toPlainText(); };
  } else if (scenario == QLatin1String("hot10k")) {
    input = ManyHotWords();
    typedInto = hotWords;
    setInput = [&] { hotWords->setText(input); };
    heldInput = [&] { return hotWords->text(); };
  } else if (scenario == QLatin1String("addr1M")) {
    input = HugeAddress();
    setInput = [&] { address->setText(input); };
    heldInput = [&] { return address->text(); };
  } else if (scenario != QLatin1String("default")) {
    Fail("unknown scenario");
  }
  const std::int64_t setStartNs = MonotonicNs();
  setInput();
  QCoreApplication::processEvents();
  const double setMs = MsBetween(setStartNs, MonotonicNs());
  const bool inputIntact = heldInput() == input;

  // Responsiveness: a key in the field that holds the input, until the next
  // frame of the whole window has been flushed.
  typedInto->setFocus();
  std::vector<double> keyFrameMs;
  for (int i = 0; i < 5; ++i) {
    const Qt::Key key = i % 2 ? Qt::Key_Home : Qt::Key_End;
    keyFrameMs.push_back(TimeToNextFrame(application, window, [&] {
      QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
      QApplication::sendEvent(typedInto, &press);
      QKeyEvent release(QEvent::KeyRelease, key, Qt::ControlModifier);
      QApplication::sendEvent(typedInto, &release);
      window.update();
    }));
  }

  QWebEngineView bare;
  ConfigureLikePane(bare);
  bare.resize(designer.pane()->size());
  bare.move(0, 0);
  bare.show();

  std::vector<double> previewMs, previewSyncMs, previewStallMs, bareMs, bareStallMs, boxMs, codeMs,
      colorMs;
  QString paneCharset, bareCharset;
  bool paneTextOk = false;
  bool bareSameText = false;
  // Round 0 checks everything once and is not counted.
  for (int round = 0; round <= rounds; ++round) {
    const QUrl preview = designer.previewUrl();
    // The bare view loads the file the last preview wrote, alternately
    // before and after the next preview.
    double loadMs = 0;
    double bareStall = 0;
    auto loadInBare = [&] {
      loadMs = TimeLoad(
          &bare, preview, [&] { bare.load(preview); }, nullptr, &bareStall);
      if (loadMs < 0) {
        Fail("the bare view did not load the preview file");
      }
    };
    if (round % 2 == 1) {
      loadInBare();
    }
    double syncMs = 0;
    double stallMs = 0;
    const double ms = TimeLoad(
        designer.pane(), preview, [&] { designer.clickPreview(); }, &syncMs, &stallMs);
    if (ms < 0 || !designer.boxes.errors.isEmpty()) {
      Fail("the preview did not load in the pane");
    }
    if (FileBytes(preview.toLocalFile()) != designer.expectedPreviewFile()) {
      Fail("files.html differs from the markup library's preview page");
    }
    if (round % 2 == 0) {
      loadInBare();
    }
    if (round == 0) {
      const QString shown =
          EvaluateInPage(designer.pane()->page(),
                         QStringLiteral("String(document.body.innerText.length > 0) + '/' + "
                                        "String(document.documentElement.outerHTML.length)"));
      if (!shown.startsWith(QLatin1String("true/"))) {
        Fail("the pane shows no preview text");
      }
      // Reported rather than fatal: a wrong decoding is a finding, and the
      // timings still stand.
      const QString body = BodyText(designer.pane());
      paneTextOk = hotWords->text().isEmpty() || body.contains(kHotWordMarker);
      bareSameText = BodyText(&bare) == body;
      paneCharset =
          EvaluateInPage(designer.pane()->page(), QStringLiteral("document.characterSet"));
      bareCharset = EvaluateInPage(bare.page(), QStringLiteral("document.characterSet"));
    }

    const markup::TSearchBoxSettings settings = SettingsOfWindow(&window);
    const std::string searchBox = markup::BuildSearchBoxCode(settings);
    const int confirmationsBefore = designer.boxes.confirmations.size();

    QGuiApplication::clipboard()->clear();
    std::int64_t startNs = MonotonicNs();
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("btnsousuokuang")),
                      Qt::LeftButton);
    const double boxClickMs = MsBetween(startNs, MonotonicNs());
    if (ClipboardBytes() != Bytes(searchBox) ||
        designer.boxes.confirmations.size() != confirmationsBefore + 1) {
      Fail("the search box extraction did not copy the exact search box code");
    }

    const std::string combined =
        markup::BuildCombinedCode(settings, markup::ComputePlacement(settings), searchBox);
    QGuiApplication::clipboard()->clear();
    startNs = MonotonicNs();
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("btntiqu")), Qt::LeftButton);
    const double codeClickMs = MsBetween(startNs, MonotonicNs());
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    if (ClipboardBytes() != Bytes(combined) ||
        (mime && mime->hasFormat(QStringLiteral("text/plain;charset=utf-8")) &&
         mime->data(QStringLiteral("text/plain;charset=utf-8")) != Bytes(combined)) ||
        designer.boxes.confirmations.size() != confirmationsBefore + 2 ||
        !designer.boxes.errors.isEmpty()) {
      Fail("the code extraction did not copy the exact combined code");
    }

    // The modal colour dialog is answered from a timer, as a user would.
    const QColor picked = QColor::fromRgb(17 * round % 256, 255 - 13 * round % 256, 40 + round);
    QTimer answer;
    answer.setInterval(1);
    QObject::connect(&answer, &QTimer::timeout, [&] {
      auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
      if (dialog && dialog->objectName() == QLatin1String("dlgColor1") && dialog->isVisible()) {
        answer.stop();
        dialog->setCurrentColor(picked);
        dialog->accept();
      }
    });
    answer.start();
    startNs = MonotonicNs();
    QTest::mouseDClick(colorField, Qt::LeftButton);
    const double colorClickMs = MsBetween(startNs, MonotonicNs());
    answer.stop();
    if (colorField->text() !=
        QString::asprintf("#%02X%02X%02X", picked.red(), picked.green(), picked.blue())) {
      Fail("the colour pick did not reach the field");
    }

    if (round > 0) {
      previewMs.push_back(ms);
      previewSyncMs.push_back(syncMs);
      bareMs.push_back(loadMs);
      previewStallMs.push_back(stallMs);
      bareStallMs.push_back(bareStall);
      boxMs.push_back(boxClickMs);
      codeMs.push_back(codeClickMs);
      colorMs.push_back(colorClickMs);
    }
  }

  PrintResult(
      {QStringLiteral("probe=handlers"),
       QStringLiteral("scenario=") + scenario,
       QStringLiteral("platform=") + QGuiApplication::platformName(),
       QStringLiteral("input_chars=%1").arg(input.size()),
       QStringLiteral("input_bytes=%1").arg(input.toUtf8().size()),
       QStringLiteral("input_intact=%1").arg(inputIntact ? 1 : 0),
       QStringLiteral("held_chars=%1").arg(heldInput().size()),
       QStringLiteral("set_ms=%1").arg(setMs),
       QStringLiteral("key_frame_ms=") + List(keyFrameMs),
       QStringLiteral("pane_text_ok=%1").arg(paneTextOk ? 1 : 0),
       QStringLiteral("bare_same_text=%1").arg(bareSameText ? 1 : 0),
       QStringLiteral("pane_charset=") + paneCharset,
       QStringLiteral("bare_charset=") + bareCharset,
       QStringLiteral("bare_ms=") + List(bareMs),
       QStringLiteral("preview_ms=") + List(previewMs),
       QStringLiteral("preview_sync_ms=") + List(previewSyncMs),
       QStringLiteral("preview_stall_ms=") + List(previewStallMs),
       QStringLiteral("bare_stall_ms=") + List(bareStallMs),
       QStringLiteral("box_ms=") + List(boxMs),
       QStringLiteral("code_ms=") + List(codeMs),
       QStringLiteral("color_ms=") + List(colorMs),
       QStringLiteral("file_bytes=%1").arg(FileBytes(designer.previewUrl().toLocalFile()).size())});
  return 0;
}
