#include "handler_probe.h"

#include <QClipboard>
#include <QColor>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "answers.h"
#include "designer/opening/startup.h"
#include "markup/commands.h"
#include "probe_support.h"
#include "readers.h"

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

}  // namespace

int RunHandlerProbe(int &argc, char **argv, const QString &scenario, int rounds) {
  PrepareDesignerProcess();
  BenchApplication application(argc, argv);
  SetUpDesignerApplication();
  StartedDesigner designer;
  Tfrmsousuokuang &window = designer.fixture.window;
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

  BareView bare(designer.pane());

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
    if (ms < 0 || !designer.fixture.boxes.errors.isEmpty()) {
      Fail("the preview did not load in the pane");
    }
    if (FileBytes(designer.fixture.previewPath()) != designer.expectedPreviewFile()) {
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
      paneTextOk = hotWords->text().isEmpty() || body.contains(QStringLiteral("热搜："));
      bareSameText = BodyText(&bare) == body;
      paneCharset =
          EvaluateInPage(designer.pane()->page(), QStringLiteral("document.characterSet"));
      bareCharset = EvaluateInPage(bare.page(), QStringLiteral("document.characterSet"));
    }

    const markup::TSearchBoxSettings settings = SettingsOfWindow(&window);
    const std::string searchBox = markup::StartPreview(settings).searchBoxCode;
    const int confirmationsBefore = designer.fixture.boxes.confirmations.size();

    QGuiApplication::clipboard()->clear();
    std::int64_t startNs = MonotonicNs();
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("btnsousuokuang")),
                      Qt::LeftButton);
    const double boxClickMs = MsBetween(startNs, MonotonicNs());
    if (ClipboardBytes() != Bytes(searchBox) ||
        designer.fixture.boxes.confirmations.size() != confirmationsBefore + 1) {
      Fail("the search box extraction did not copy the exact search box code");
    }

    const std::string combined = markup::ExtractCode(settings, searchBox);
    QGuiApplication::clipboard()->clear();
    startNs = MonotonicNs();
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("btntiqu")), Qt::LeftButton);
    const double codeClickMs = MsBetween(startNs, MonotonicNs());
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    if (ClipboardBytes() != Bytes(combined) ||
        (mime && mime->hasFormat(QStringLiteral("text/plain;charset=utf-8")) &&
         mime->data(QStringLiteral("text/plain;charset=utf-8")) != Bytes(combined)) ||
        designer.fixture.boxes.confirmations.size() != confirmationsBefore + 2 ||
        !designer.fixture.boxes.errors.isEmpty()) {
      Fail("the code extraction did not copy the exact combined code");
    }

    // The modal colour dialog is answered as soon as it shows, as a user would.
    const QColor picked = QColor::fromRgb(17 * round % 256, 255 - 13 * round % 256, 40 + round);
    startNs = MonotonicNs();
    DoubleClickAndAnswer(colorField, picked);
    const double colorClickMs = MsBetween(startNs, MonotonicNs());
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
       QStringLiteral("file_bytes=%1").arg(FileBytes(designer.fixture.previewPath()).size())});
  return 0;
}
