/*
 * Runs benchmark probes as child processes and prints their timings and memory figures as tables
 * of medians, ranges, ratios and verdicts. RunDriver reads the options, sets up the display
 * through the environment, then calls one function for each chosen part in a fixed order. Those
 * functions get a map of strings from RunChild, which Values turns into numbers and Header, Row
 * and Figure into aligned text. The environment must be set before the first child starts, because
 * each child gets a copy of it. The exit status tells only whether probes ran: a missed target
 * shows in the printed text and leaves the status alone.
 */
#include "driver.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <memory>
#include <vector>

#include "private_display.h"
#include "probe_support.h"

namespace {

using Result = QMap<QString, QString>;

// Targets, each a ratio to the baseline it names; 0 marks a figure shown for
// reference only.
constexpr double kFirstFrameToForm = 1.2;
constexpr double kFirstKeyToForm = 1.3;
// Applied to the PSS taken when the first key is handled, not to the settled process tree, which
// has its own limit below.
constexpr double kMemoryBeforeEngineToForm = 1.3;
// The baseline here is the "plain" start-up variant, not the bare form.
constexpr double kSteadyMemoryToViewBeforeShow = 1.1;
// Comes into play only when --today-probe names a program to compare with.
constexpr double kNoticeToToday = 1.0;
constexpr double kPreviewToBareView = 1.2;
constexpr double kLiveToBareScript = 1.3;
// Held against the median, so single slow rounds may exceed it.
constexpr double kLiveFrameMs = 60;        // an absolute figure, not a ratio
constexpr double kLiveLargeToSmall = 1.2;  // a 1 MiB custom block against a 2 KB one
// Held against the slowest round, so one stall of 17 ms among many short ones is a miss.
constexpr double kTypingStallMs = 16;    // an absolute figure, not a ratio
constexpr double kCheckToNone = 1.1;     // typing with the code check against without
// Also held against the worst run, not the median.
constexpr double kHoldMs = 16;           // an absolute figure: one frame
constexpr double kCrashToClean = 1.2;    // a start after a crash against a clean one
constexpr double kKeptFrameToNone = 1.1;  // a start with designs on offer against one with none
constexpr double kKeptListToNone = 1.2;   // the start page's list shown, the same
// These two counts go to the program that fills the home, and their sum, 50 + 10 = 60, to the
// start-up probe as --listed, so both sides must use the same constants.
constexpr int kKeptDesigns = 50;
constexpr int kRecentDesigns = 10;
// Row leaves the target column empty for this value, since it prints a verdict only for targets
// above zero.
constexpr double kReferenceOnly = 0;
constexpr double kJournalStall = 1.1;    // typing with the journal against without
constexpr double kUndoGrowthMiB = 64;    // an absolute figure
constexpr double kDragToBareMove = 1.2;
constexpr double kDragFrameMs = 16;      // an absolute figure: one frame
constexpr double kDragReleaseMs = 50;    // an absolute figure
constexpr double kZoneToBareMove = 1.2;
// Tested against the median for the 2 KB and the 1 MiB block alike, so the large block gets no
// extra allowance.
constexpr double kZoneReleaseMs = 50;    // an absolute figure, for either block
constexpr double kCodeTypingToPlain = 1.1;  // the code view's longest stall against the plain memo's
constexpr double kCodeShownToPlain = 1.2;   // an 8 MiB block shown, against the plain memo
constexpr double kFixMs = 50;               // an absolute figure: a fix worked out and made on a 1 MiB block
constexpr double kDeadImagesToNone = 1.2;  // a block whose 500 images never come against the same without them

// Defaults for a run without arguments. The counts are passed on to the probes as text without a
// range check. With startupRuns at 0 no variant has a sample, and Startup reports that and returns
// 1.
struct Options {
  int startupRuns = 9;
  int previewRounds = 31;
  int liveRounds = 21;
  int handlerRounds = 5;
  int designRounds = 3;
  int dragRounds = 21;
  int zoneRounds = 21;
  int codeRounds = 5;
  int imageRounds = 11;
  // Handed to every start-up probe as --settle-ms.
  int settleMs = 1500;
  QString todayProbe;  // a start-up probe built from an earlier version, run beside
  // Names are compared exactly. Their order here has no effect, because RunDriver tests for them
  // one after another in its own order.
  QStringList parts = {QStringLiteral("startup"), QStringLiteral("preview"),
                       QStringLiteral("live"), QStringLiteral("handlers"), QStringLiteral("design"),
                       QStringLiteral("drag"), QStringLiteral("zones"), QStringLiteral("code"),
                       QStringLiteral("images")};
};

// A child's home and user folders in `home`.
void UseHome(QProcessEnvironment &environment, const QString &home) {
  // HOME alone is not enough: where the XDG variables are set they take precedence, and a child
  // would then read and write the caller's own configuration, data and cache.
  environment.insert(QStringLiteral("HOME"), home);
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
  environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
  environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
}

// Runs one child probe and gives its RESULT line's pairs; empty on failure.
// Its home and user folders are `home`, or a fresh empty one.
Result RunChild(const QString &program, QStringList arguments, bool stampSpawn, const QString &home = QString()) {
  // The steps are: build the environment, start the child, wait, collect the RESULT pairs, then
  // judge success by both the pairs and the exit code. The call blocks until the child is gone, so
  // probes started through it run one at a time.
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Made on every call, even when `home` is given and it stays unused. It is deleted when the
  // function returns, which is after the child has ended.
  QTemporaryDir freshHome;
  UseHome(environment, home.isEmpty() ? freshHome.path() : home);
  // Chromium's sandbox refuses to start as root; the bench runs as root in CI.
  if (!environment.contains(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"))) {
    environment.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
  }
  child.setProcessEnvironment(environment);
  child.setProgram(program);
  if (stampSpawn) {
    // Read after the environment is ready, so that preparing it is not counted in the child's
    // start-up time. Anything added between here and start() would be.
    arguments << QStringLiteral("--spawn-ns") << QString::number(MonotonicNs());
  }
  child.setArguments(arguments);
  child.start();
  // The limit is ten minutes. A program that could not be started also comes through here; it
  // leaves no RESULT line and so ends as an empty result below. The second wait lets the killed
  // child end before its output is read.
  if (!child.waitForFinished(600000)) {
    child.kill();
    child.waitForFinished();
  }
  const QString output = QString::fromUtf8(child.readAllStandardOutput());
  Result result;
  for (const QString &line : output.split(QLatin1Char('\n'))) {
    if (!line.startsWith(QLatin1String("RESULT "))) {
      continue;
    }
    // "RESULT " is seven characters long. A line "RESULT key_ok=1 paint_ms=80.5,82" gives key_ok
    // "1" and paint_ms "80.5,82". Only the first "=" divides a pair, so a value may hold more of
    // them, but it can't hold a space. If several RESULT lines repeat a key, the last one wins.
    for (const QString &pair : line.mid(7).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      result.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    }
  }
  // Pairs printed before a bad exit are thrown away, so a probe that fails late can't pass off
  // partial figures as a result.
  if (result.isEmpty() || child.exitCode() != 0) {
    const QStringList errors =
        QString::fromUtf8(child.readAllStandardError()).split(QLatin1Char('\n'));
    // Shows the last twelve lines of the error output: with 40 lines it starts at index 28, and
    // with fewer than twelve qMax keeps the start at 0.
    std::fprintf(stderr, "child %s failed (exit %d):\n%s\n", qPrintable(arguments.join(' ')),
                 child.exitCode(), qPrintable(errors.mid(qMax(0, errors.size() - 12)).join('\n')));
    return {};
  }
  // The engine's helpers leave with their parent; let them go before the
  // next start so runs do not overlap.
  QThread::msleep(500);
  return result;
}

// Fills `home` through `program` with kept designs and recent ones, as a
// seller's home is after months of use.
bool FillHome(const QString &program, const QString &home) {
  // Runs before the measured start, in the same folder, so the cost of making the designs is not
  // part of the timing.
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  UseHome(environment, home);
  child.setProcessEnvironment(environment);
  child.start(program, {QStringLiteral("--probe"), QStringLiteral("fill-home"), QStringLiteral("--kept"),
                        QString::number(kKeptDesigns), QStringLiteral("--recent"), QString::number(kRecentDesigns)});
  // The exit status and code are looked at only once the child has ended within a minute. A crash
  // and a non-zero exit both count as not filled. If the time runs out, the QProcess destructor
  // kills the child.
  const bool filled = child.waitForFinished(60000) && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
  if (!filled) {
    std::fprintf(stderr, "the home was not filled: %s\n", child.readAllStandardError().constData());
  }
  return filled;
}

// Runs the journal leaver of `program` in `home`: it kills itself once its
// journal is written, as a crash ends a window.
bool LeaveJournal(const QString &program, const QString &home) {
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  UseHome(environment, home);
  child.setProcessEnvironment(environment);
  child.start(program, {QStringLiteral("--probe"), QStringLiteral("leave-journal")});
  // Success is the reverse of the usual test: a normal exit means that the leaver did not kill
  // itself, so the home may not be in the state that the "crash" variant is to start from.
  const bool killed = child.waitForFinished(60000) && child.exitStatus() == QProcess::CrashExit;
  if (!killed) {
    std::fprintf(stderr, "the journal leaver did not end as a crash: %s\n", child.readAllStandardError().constData());
  }
  // The same pause as after a probe in RunChild, so that what the killed process leaves running
  // does not overlap with the measured start.
  QThread::msleep(500);
  return killed;
}

std::vector<double> Values(const QString &list) {
  std::vector<double> values;
  for (const QString &item : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    values.push_back(item.toDouble());
  }
  return values;
}

// Formats the median with its range: 11.8, 12.3 and 15 give "12.3 [11.8..15.0]". Rounding happens
// only in the text; the verdicts elsewhere use the unrounded values.
QString Figure(const std::vector<double> &values, int decimals = 1) {
  return QStringLiteral("%1 [%2..%3]")
      .arg(Median(values), 0, 'f', decimals)
      .arg(Minimum(values), 0, 'f', decimals)
      .arg(Maximum(values), 0, 'f', decimals);
}

// Prints one line with both figures, the ratio of their medians and, for a target above zero, the
// verdict. Medians of 110 and 100 with a target of 1.2 give "1.100  <= 1.2 met". The order of
// arguments matters: the variant is divided by the baseline.
void Row(const QString &name, const std::vector<double> &variant,
         const std::vector<double> &baseline, double target, int decimals = 1) {
  // Compared with the target unrounded, so a ratio of 1.2004 against 1.2 prints as 1.200 and still
  // reads MISSED.
  const double ratio = Median(variant) / Median(baseline);
  // The strings behind qPrintable are temporaries that live until the end of this whole statement.
  // Keeping the verdict's pointer in a variable first would leave it dangling.
  std::printf("  %-34s %-28s %-28s %6.3f  %s\n", qPrintable(name),
              qPrintable(Figure(variant, decimals)), qPrintable(Figure(baseline, decimals)), ratio,
              target > 0
                  ? (ratio <= target ? qPrintable(QStringLiteral("<= %1 met").arg(target))
                                     : qPrintable(QStringLiteral("<= %1 MISSED").arg(target)))
                  : "");
}

// Uses the same column widths as Row and as the hand-written lines in the parts below (34, 28, 28
// and 6), so a change to one has to be made in all of them.
void Header(const char *title, const char *variant, const char *baseline) {
  std::printf("\n%s\n  %-34s %-28s %-28s %6s  %s\n", title, "figure (median [min..max])", variant,
              baseline, "ratio", "target");
}

// One start-up variant's figures over its runs.
struct StartupSamples {
  // Leaves journalLeaver empty; Startup sets it afterwards for the two variants whose home must be
  // prepared.
  StartupSamples(const QString &name, const QString &probe, const QStringList &arguments)
      : name(name), probe(probe), arguments(arguments) {}
  QString name;
  QString probe;
  QString journalLeaver;  // the program that leaves a journal behind, for "crash", or fills the home, for "kept"
  QStringList arguments;
  // RunStartup appends to all of these together and only after a run has passed its checks. Index
  // i therefore means the same run in each vector, and the size is the number of good runs, which
  // may be below the number asked for.
  std::vector<double> paint, paintEvent, key, notice, list, pss, keyPss, engineAtKey, maps, surfaces,
      exposures, processes, moved, stall, hold, holds;
  QStringList held;  // each run's longest holds, with what held
  // The complete result of the latest good run, kept for texts such as the platform and OpenGL
  // names, which have no median.
  Result sample;
};

// Prepares a home, starts the probe in it, checks the result and only then records it. Each
// failure returns before the first push_back, so a failed run leaves no half-filled set of figures
// behind.
bool RunStartup(StartupSamples &variant, const Options &options, int run) {
  QStringList arguments = variant.arguments;
  arguments << QStringLiteral("--settle-ms") << QString::number(options.settleMs);
  // One new home for each run, shared by the preparing program and the measured one. Reusing it
  // across runs would let one start see what an earlier one had stored.
  QTemporaryDir home;
  if (variant.name == QLatin1String("crash") && !LeaveJournal(variant.journalLeaver, home.path())) {
    return false;
  }
  if (variant.name == QLatin1String("kept") && !FillHome(variant.journalLeaver, home.path())) {
    return false;
  }
  // Passes true to have the spawn time sent along, which is what the figures "from process spawn"
  // count from.
  const Result result = RunChild(variant.probe, arguments, true, home.path());
  // A missing key_ok reads as an empty string and fails as well, so a probe has to confirm the key
  // press explicitly.
  if (result.isEmpty() || result.value(QStringLiteral("key_ok")) != QLatin1String("1")) {
    return false;
  }
  // The start after a crash must have opened the design the journal kept.
  if (variant.name == QLatin1String("crash") && result.value(QStringLiteral("modified")) != QLatin1String("1")) {
    std::fprintf(stderr, "the start after a crash did not recover the design\n");
    return false;
  }
  variant.sample = result;
  // A key that the probe left out reads as -1, a value no real count or duration takes. SingleMap
  // and the printed map line use this to tell "not available" from zero.
  auto value = [&](const char *key) { return result.value(QLatin1String(key), QStringLiteral("-1")).toDouble(); };
  variant.paint.push_back(value("paint_ms"));
  variant.paintEvent.push_back(value("paint_event_ms"));
  variant.key.push_back(value("key_ms"));
  variant.notice.push_back(value("notice_ms"));
  variant.list.push_back(value("list_ms"));
  // The probe reports kilobytes and the tables show MiB: 204800 becomes 200.
  variant.pss.push_back(value("pss_kb") / 1024);
  variant.keyPss.push_back(value("key_pss_kb") / 1024);
  variant.engineAtKey.push_back(value("engine_at_key"));
  variant.maps.push_back(value("x_maps"));
  variant.surfaces.push_back(value("surfaces"));
  variant.exposures.push_back(value("exposures"));
  variant.processes.push_back(value("processes"));
  variant.moved.push_back(value("moved_after_frame"));
  variant.stall.push_back(value("stall_ms"));
  variant.hold.push_back(value("hold_ms"));
  variant.holds.push_back(value("holds"));
  variant.held << result.value(QStringLiteral("held"));
  // Progress goes to stderr, which keeps the report on stdout free of it. back() is valid here
  // because the values were appended just above.
  std::fprintf(stderr, "  startup run %d %-8s: paint %.1f ms, key %.1f ms, notice %.1f ms, maps %s, PSS %.1f MiB\n",
               run + 1, qPrintable(variant.name), variant.paint.back(), variant.key.back(),
               variant.notice.back(), qPrintable(result.value(QStringLiteral("x_maps"))),
               variant.pss.back());
  return true;
}

// Every run of `variant` showed its window with one native surface, one
// exposure and, under X, one MapNotify.
bool SingleMap(const StartupSamples &variant) {
  // A single run without a map count brings the minimum to -1 and drops the map test for the whole
  // variant; the surfaces and exposures are still tested. With counts of 1, 1 and 2 the maximum is
  // 2 and the answer is false.
  const bool haveMaps = Minimum(variant.maps) >= 0;
  return (!haveMaps || (Maximum(variant.maps) == 1 && Minimum(variant.maps) == 1)) &&
         Maximum(variant.surfaces) == 1 && Maximum(variant.exposures) == 1;
}

// Collects all runs of all variants first and prints afterwards, since the tables compare variants
// with each other. "deferred" is the subject of the first tables and then the baseline for "crash"
// and "kept".
int Startup(const QString &program, const Options &options) {
  // The start-up probes are programs of their own, linking no web engine.
  const QDir folder = QFileInfo(program).dir();
  const QString probe = folder.filePath(QStringLiteral("window_startup_probe"));
  auto designer = [&](const char *variant) {
    // The name serves twice, as the label in the report and as the probe's --variant argument.
    // "crash" and "kept" get their arguments replaced below.
    return StartupSamples{QLatin1String(variant), probe, {QStringLiteral("--variant"), QLatin1String(variant)}};
  };
  // The order must match the enum that follows, because the variants are picked by index from here
  // on.
  std::vector<StartupSamples> variants = {
      {QStringLiteral("form"), folder.filePath(QStringLiteral("window_form_probe")), {}},
      designer("deferred"), designer("plain"), designer("floor"), designer("crash"), designer("kept")};
  enum { kForm, kDeferred, kPlain, kFloor, kCrash, kKept };
  // Runs the same variant as "deferred", so that the two differ only in the home they find.
  // RunStartup recognises the case by the name "crash", not by these arguments.
  variants[kCrash].arguments = QStringList{QStringLiteral("--variant"), QStringLiteral("deferred")};
  variants[kCrash].journalLeaver = program;
  // Tells the probe how many entries to expect in the list, 60 with the present constants.
  variants[kKept].arguments = QStringList{QStringLiteral("--variant"), QStringLiteral("deferred"), QStringLiteral("--listed"),
                                          QString::number(kKeptDesigns + kRecentDesigns)};
  variants[kKept].journalLeaver = program;
  if (!options.todayProbe.isEmpty()) {
    // Appended last so that the enum's indices stay right and back() finds it later. It also has
    // to happen before references to elements are taken, as push_back may move the whole vector.
    variants.push_back({QStringLiteral("today"), options.todayProbe, {QStringLiteral("--variant"), QStringLiteral("deferred")}});
  }
  const int count = static_cast<int>(variants.size());
  // Counts failed runs over all variants together. One failure does not stop the others, but it
  // makes the part return 1 in the end.
  int failures = 0;
  for (int run = 0; run < options.startupRuns; ++run) {
    // Forward and backward in turn, so drift in the machine's load falls on
    // every variant alike.
    for (int step = 0; step < count; ++step) {
      // With six variants, run 0 goes through indices 0 to 5 and run 1 through 5 to 0.
      if (!RunStartup(variants[(run % 2 == 0) ? step : count - 1 - step], options, run)) {
        ++failures;
      }
    }
  }
  // The tables below take medians and extremes of each variant, so every one needs at least one
  // good run before anything is compared.
  for (const StartupSamples &variant : variants) {
    if (variant.paint.empty()) {
      std::printf("\nStart-up: no complete run of %s (%d failed runs)\n", qPrintable(variant.name), failures);
      return 1;
    }
  }
  const StartupSamples &form = variants[kForm];
  const StartupSamples &deferred = variants[kDeferred];
  const StartupSamples &plain = variants[kPlain];
  // The number of runs shown is that of the good "deferred" runs; another variant may have a
  // different number, while the failures are those of all variants.
  std::printf("\nStart-up, %zu runs of each variant, platform %s, OpenGL %s, %d failed runs\n",
              deferred.paint.size(), qPrintable(deferred.sample.value(QStringLiteral("platform"))),
              qPrintable(deferred.sample.value(QStringLiteral("gl"))), failures);
  Header("  from process spawn (ms); deferred = the program's window, form = its .ui alone in a bare "
         "QMainWindow",
         "deferred", "form");
  Row(QStringLiteral("first frame flushed"), deferred.paint, form.paint, kFirstFrameToForm);
  Row(QStringLiteral("(first Paint event received)"), deferred.paintEvent, form.paintEvent, kReferenceOnly);
  Row(QStringLiteral("first key press handled"), deferred.key, form.key, kFirstKeyToForm);
  Row(QStringLiteral("PSS when the key is handled (MiB)"), deferred.keyPss, form.keyPss, kMemoryBeforeEngineToForm);
  // The maximum is used because one run with the engine already loaded is enough to spoil the
  // claim that the memory was measured before it.
  std::printf("  %-34s %s\n", "engine loaded when the key was handled",
              Maximum(deferred.engineAtKey) > 0 ? "in some runs: the PSS above is not before the engine"
                                                : "in no run");
  Row(QStringLiteral("(floor: no engine module, frame)"), variants[kFloor].paint, form.paint, kReferenceOnly);
  Row(QStringLiteral("(floor: key)"), variants[kFloor].key, form.key, kReferenceOnly);
  Row(QStringLiteral("(floor: PSS at the key, MiB)"), variants[kFloor].keyPss, form.keyPss, kReferenceOnly);
  std::printf("  one map only (deferred, every run): %s; X maps %s, native surfaces %s, exposures %s\n",
              SingleMap(deferred) ? "met" : "MISSED",
              Minimum(deferred.maps) >= 0 ? qPrintable(Figure(deferred.maps, 0)) : "not available without X",
              qPrintable(Figure(deferred.surfaces, 0)), qPrintable(Figure(deferred.exposures, 0)));
  // The maximum over the runs must be 0, so a single run in which the window moved is a miss.
  std::printf("  window where its first frame was until measured (deferred, every run): %s\n",
              Maximum(deferred.moved) == 0 ? "met" : "MISSED");
  Header("  from process spawn (ms); plain = the browser view made before the window is shown",
         "deferred", "plain");
  Row(QStringLiteral("first frame flushed"), deferred.paint, plain.paint, kReferenceOnly);
  Row(QStringLiteral("first key press handled"), deferred.key, plain.key, kReferenceOnly);
  Row(QStringLiteral("notice page shown"), deferred.notice, plain.notice, kReferenceOnly);
  Row(QStringLiteral("(longest loop stall until then, ms)"), deferred.stall, plain.stall, kReferenceOnly);
  // An absolute limit on the worst run: dispatches of 10, 10 and 17 ms read MISSED although their
  // median is 10. The empty strings hold the columns for a baseline and a ratio that this line
  // doesn't have.
  std::printf("  %-34s %-28s %-28s %6s  <= %.0f ms: %s\n", "longest dispatch after the first frame",
              qPrintable(Figure(deferred.hold)), "", "", kHoldMs, Maximum(deferred.hold) <= kHoldMs ? "met (every run)" : "MISSED");
  std::printf("  %-34s %s\n", "  (dispatches over one frame)", qPrintable(Figure(deferred.holds, 0)));
  // One line for each good run; only the first carries the label.
  for (int run = 0; run < deferred.held.size(); ++run) {
    std::printf("  %-34s %s\n", run == 0 ? "  (the longest, in ms@ms from spawn)" : "",
                qPrintable(deferred.held[run]));
  }
  // Measured against "plain" and over the whole process tree, unlike the memory row further up,
  // which compares with the form at the key press.
  Row(QStringLiteral("steady process tree PSS (MiB)"), deferred.pss, plain.pss, kSteadyMemoryToViewBeforeShow);
  Row(QStringLiteral("(processes in the tree)"), deferred.processes, plain.processes, kReferenceOnly, 0);
  const StartupSamples &crash = variants[kCrash];
  Header("  from process spawn (ms); crash = a start with the journal a killed window left", "crash", "deferred");
  // "deferred" is a fair baseline here because both variants run the same probe with the same
  // arguments and only the journal in the home differs.
  Row(QStringLiteral("first frame flushed"), crash.paint, deferred.paint, kCrashToClean);
  Row(QStringLiteral("first key press handled"), crash.key, deferred.key, kReferenceOnly);
  Row(QStringLiteral("notice page shown"), crash.notice, deferred.notice, kReferenceOnly);
  std::printf("  one map only (crash, every run): %s\n", SingleMap(crash) ? "met" : "MISSED");
  const StartupSamples &kept = variants[kKept];
  Header(qPrintable(QStringLiteral("  from process spawn (ms); kept = a start offering %1 kept designs and %2 recent "
                                   "ones, deferred none")
                        .arg(kKeptDesigns)
                        .arg(kRecentDesigns)),
         "kept", "deferred");
  Row(QStringLiteral("first frame flushed"), kept.paint, deferred.paint, kKeptFrameToNone);
  Row(QStringLiteral("first key press handled"), kept.key, deferred.key, kKeptFrameToNone);
  Row(QStringLiteral("start page's list shown"), kept.list, deferred.list, kKeptListToNone);
  Row(QStringLiteral("(notice page shown)"), kept.notice, deferred.notice, kReferenceOnly);
  Row(QStringLiteral("(longest loop stall until then, ms)"), kept.stall, deferred.stall, kReferenceOnly);
  std::printf("  one map only (kept, every run): %s\n", SingleMap(kept) ? "met" : "MISSED");
  // True only when the "today" variant was appended: the fixed variants number kKept + 1, which is
  // 6, so a count of 7 means that back() is that variant and not "kept".
  if (count > kKept + 1) {
    const StartupSamples &today = variants.back();
    Header("  from process spawn (ms); today = the program as built from --today-probe", "deferred", "today");
    Row(QStringLiteral("first frame flushed"), deferred.paint, today.paint, kReferenceOnly);
    Row(QStringLiteral("first key press handled"), deferred.key, today.key, kReferenceOnly);
    // The one row of this table with a target; at 1.0 the notice page may not be slower than in
    // the other program.
    Row(QStringLiteral("notice page shown"), deferred.notice, today.notice, kNoticeToToday);
    Row(QStringLiteral("(longest loop stall until then, ms)"), deferred.stall, today.stall, kReferenceOnly);
    Row(QStringLiteral("steady process tree PSS (MiB)"), deferred.pss, today.pss, kReferenceOnly);
  }
  // The tables have been printed by now even if some runs failed; the status still tells the
  // caller that the set was incomplete.
  return failures > 0 ? 1 : 0;
}

// Gets all its figures from a single child that alternates the two views itself, so unlike Startup
// there is nothing to order or repeat here.
int Preview(const QString &program, const Options &options) {
  const Result result =
      RunChild(program,
               {QStringLiteral("--probe"), QStringLiteral("preview"), QStringLiteral("--rounds"),
                QString::number(options.previewRounds)},
               false);
  if (result.isEmpty()) {
    std::printf("\nPreview: the probe failed\n");
    return 1;
  }
  std::printf(
      "\nPreview, %d interleaved rounds in one process after a checked warm-up, "
      "background from a loopback server (%s requests)\n",
      options.previewRounds, qPrintable(result.value(QStringLiteral("background_requests"))));
  Header("  ms", "window: click to loaded", "bare view: load to loaded");
  Row(QStringLiteral("preview page shown"), Values(result.value(QStringLiteral("window_ms"))),
      Values(result.value(QStringLiteral("bare_ms"))), kPreviewToBareView);
  // Uses the same bare figures as the row above; only the window's starting point is earlier, at
  // the press instead of the release.
  Row(QStringLiteral("  same, counted from the press"),
      Values(result.value(QStringLiteral("window_with_press_ms"))),
      Values(result.value(QStringLiteral("bare_ms"))), kPreviewToBareView);
  // Rounds alternate window and bare view, so the ratio within each round
  // is the least affected by the machine's changing load.
  const std::vector<double> window = Values(result.value(QStringLiteral("window_ms")));
  const std::vector<double> bare = Values(result.value(QStringLiteral("bare_ms")));
  std::vector<double> paired;
  // Stops at the shorter list, so a round that has no partner is left out.
  for (std::size_t i = 0; i < window.size() && i < bare.size(); ++i) {
    // If the machine slows to half its speed in the second round, 120 against 100 ms and 240
    // against 200 ms both give 1.2, while the medians of the separate lists would mix the two
    // speeds.
    paired.push_back(window[i] / bare[i]);
  }
  // The median stands in the ratio column and the full range in the target column, to three
  // decimals. It is extra information and has no verdict.
  std::printf("  %-34s %-28s %-28s %6.3f  %s\n", "  per-round ratio, median [min..max]", "", "",
              Median(paired), qPrintable(Figure(paired, 3)));
  Row(QStringLiteral("(release handler / load() call)"),
      Values(result.value(QStringLiteral("window_sync_ms"))),
      Values(result.value(QStringLiteral("bare_sync_ms"))), kReferenceOnly, 3);
  std::printf("  %-34s %-28s\n", "(the press's repaint alone)",
              qPrintable(Figure(Values(result.value(QStringLiteral("window_press_ms"))), 3)));
  Row(QStringLiteral("(longest event-loop stall)"),
      Values(result.value(QStringLiteral("window_stall_ms"))),
      Values(result.value(QStringLiteral("bare_stall_ms"))), kReferenceOnly, 1);
  return 0;
}

// Reports one probe run from several sides: the window against a bare view, the large block
// against the small one, and typing with a feature on against off.
int Live(const QString &program, const Options &options) {
  const Result result =
      RunChild(program,
               {QStringLiteral("--probe"), QStringLiteral("live"), QStringLiteral("--rounds"),
                QString::number(options.liveRounds)},
               false);
  if (result.isEmpty()) {
    std::printf("\nLive preview: the probe failed\n");
    return 1;
  }
  std::printf("\nLive preview, %d interleaved rounds per custom block in one process after a checked warm-up\n",
              options.liveRounds);
  Header("  ms", "window: keystroke to frame", "bare view: script to frame");
  // Kept as named vectors because the small and the large block are first judged against the bare
  // view and then against each other.
  const std::vector<double> key2k = Values(result.value(QStringLiteral("key2k_ms")));
  const std::vector<double> key1m = Values(result.value(QStringLiteral("key1m_ms")));
  // `key` only refers to the vectors above, which must stay alive as long as this array, whereas
  // `bare` owns its values. The order matters: the comparison after the loop takes index 0 as the
  // 2 KB block and index 1 as the 1 MiB block.
  const struct {
    const char *name;
    const std::vector<double> &key;
    const std::vector<double> bare;
  } blocks[] = {{"hot word, 2 KB custom block", key2k, Values(result.value(QStringLiteral("bare2k_ms")))},
                {"hot word, 1 MiB custom block", key1m, Values(result.value(QStringLiteral("bare1m_ms")))}};
  for (const auto &block : blocks) {
    Row(QString::fromLatin1(block.name), block.key, block.bare, kLiveToBareScript);
    // The ratio and the absolute limit are separate tests. A median of 45 ms against 30 ms in the
    // bare view gives 1.5 and misses the ratio, yet meets the 60 ms.
    std::printf("  %-34s %-28s %-28s %6s  <= %.0f ms: %s\n", "  (absolute)", qPrintable(Figure(block.key)), "",
                "", kLiveFrameMs, Median(block.key) <= kLiveFrameMs ? "met" : "MISSED");
  }
  Header("  ms", "1 MiB custom block", "2 KB custom block");
  // Here the small block is the baseline: 66 ms against 60 ms gives 1.100 and meets the limit of
  // 1.2.
  Row(QStringLiteral("keystroke to frame"), key1m, key2k, kLiveLargeToSmall);
  Row(QStringLiteral("(bare view: script to frame)"), blocks[1].bare, blocks[0].bare, kReferenceOnly);
  std::printf("  %-34s %-28s %-28s\n", "frames per custom-code reload",
              qPrintable(Figure(Values(result.value(QStringLiteral("reload1m_frames"))), 0)),
              qPrintable(Figure(Values(result.value(QStringLiteral("reload2k_frames"))), 0)));
  const std::vector<double> blank1m = Values(result.value(QStringLiteral("reload1m_blank")));
  const std::vector<double> blank2k = Values(result.value(QStringLiteral("reload2k_blank")));
  // The worst counts of both sizes are added, so one blank frame in any round of either block is
  // enough for a miss.
  std::printf("  %-34s %-28s %-28s %6s  none: %s\n", "  of them blank", qPrintable(Figure(blank1m, 0)),
              qPrintable(Figure(blank2k, 0)), "", Maximum(blank1m) + Maximum(blank2k) == 0 ? "met" : "MISSED");
  const std::vector<double> live = Values(result.value(QStringLiteral("typing_stall_live_ms")));
  const std::vector<double> off = Values(result.value(QStringLiteral("typing_stall_off_ms")));
  Header("  longest event-loop stall typing into a 1 MiB custom block (ms)", "live preview on",
         "live preview off");
  // The ratio has no target of its own; the line after it judges the same figures by their slowest
  // round.
  Row(QStringLiteral("while typing, before the render"), live, off, kReferenceOnly);
  std::printf("  %-34s %-28s %-28s %6s  <= %.0f ms: %s\n", "  against its target",
              qPrintable(Figure(live)), "", "", kTypingStallMs,
              Maximum(live) <= kTypingStallMs ? "met (every round)" : "MISSED");
  std::printf("  %-34s %-28s\n", "(the render after the pause)",
              qPrintable(Figure(Values(result.value(QStringLiteral("render_stall_ms"))))));
  const std::vector<double> checkOn = Values(result.value(QStringLiteral("typing_stall_check_on_ms")));
  const std::vector<double> checkOff = Values(result.value(QStringLiteral("typing_stall_check_off_ms")));
  Header("  longest stall typing into a 1 MiB block and 2.5 s after, live preview off (ms)", "code check on",
         "code check off");
  // Judged twice: here by the ratio of medians, so the check must cost little over no check, and
  // below by its slowest round in absolute terms.
  Row(QStringLiteral("typing, then the check's run"), checkOn, checkOff, kCheckToNone);
  std::printf("  %-34s %-28s %-28s %6s  <= %.0f ms: %s\n", "  against its target", qPrintable(Figure(checkOn)), "",
              "", kTypingStallMs, Maximum(checkOn) <= kTypingStallMs ? "met (every round)" : "MISSED");
  // Work on the check's own thread, shown so that its length can be set beside the stalls above.
  // It is not part of their ratio.
  std::printf("  %-34s %-28s\n", "(one check of the 1 MiB design, on its thread)",
              qPrintable(Figure(Values(result.value(QStringLiteral("check1m_ms"))))));
  return 0;
}

// The pointer moves have a baseline in the bare page; the release has none and is judged by its
// absolute limit alone.
int Drag(const QString &program, const Options &options) {
  const Result result = RunChild(program,
                                 {QStringLiteral("--probe"), QStringLiteral("drag"), QStringLiteral("--rounds"),
                                  QString::number(options.dragRounds)},
                                 false);
  if (result.isEmpty()) {
    std::printf("\nDragging the search box: the probe failed\n");
    return 1;
  }
  const std::vector<double> move = Values(result.value(QStringLiteral("move_ms")));
  const std::vector<double> release = Values(result.value(QStringLiteral("release_ms")));
  std::printf("\nDragging the search box, %d rounds in one process\n", options.dragRounds);
  Header("  ms", "window: pointer move to frame", "bare page moving the box");
  Row(QStringLiteral("pointer move to the box redrawn"), move,
      Values(result.value(QStringLiteral("bare_move_ms"))), kDragToBareMove);
  // The median decides here and for the release, unlike the typing stalls, where the slowest round
  // does.
  std::printf("  %-34s %-28s %-28s %6s  <= %.0f ms: %s\n", "  (absolute)", qPrintable(Figure(move)), "", "",
              kDragFrameMs, Median(move) <= kDragFrameMs ? "met" : "MISSED");
  std::printf("  %-34s %-28s %-28s %6s  <= %.0f ms: %s\n", "release to both fields written",
              qPrintable(Figure(release)), "", "", kDragReleaseMs,
              Median(release) <= kDragReleaseMs ? "met" : "MISSED");
  return 0;
}

// Judges moves by ratio to a bare page and releases by an absolute limit, the latter for two block
// sizes and two end points each.
int Zones(const QString &program, const Options &options) {
  const Result result = RunChild(program,
                                 {QStringLiteral("--probe"), QStringLiteral("zones"), QStringLiteral("--rounds"),
                                  QString::number(options.zoneRounds)},
                                 false);
  if (result.isEmpty()) {
    std::printf("\nEditing hot zones: the probe failed\n");
    return 1;
  }
  const std::vector<double> move = Values(result.value(QStringLiteral("move_ms")));
  std::printf("\nEditing hot zones, %d rounds in one process\n", options.zoneRounds);
  Header("  ms", "window: pointer move to frame", "bare page moving an outline");
  Row(QStringLiteral("pointer move to the zone redrawn"), move,
      Values(result.value(QStringLiteral("bare_move_ms"))), kZoneToBareMove);
  std::printf("  %-34s %-28s\n", "  (absolute)", qPrintable(Figure(move)));
  // Four timings over two blocks, so each size key appears twice. A new row needs a result key
  // with a comma list of times and one with the size.
  const struct {
    const char *name;
    const char *key;
    const char *bytes;
  } blocks[] = {{"release to the memo changed, 2 KB", "release2k_ms", "block2k_bytes"},
                {"release to the memo changed, 1 MiB", "release1m_ms", "block1m_bytes"},
                {"release to the page's coords, 2 KB", "shown2k_ms", "block2k_bytes"},
                {"release to the page's coords, 1 MiB", "shown1m_ms", "block1m_bytes"}};
  for (const auto &block : blocks) {
    const std::vector<double> release = Values(result.value(QLatin1String(block.key)));
    // The baseline column carries the block's size in bytes as the probe reported it, since these
    // timings have no baseline.
    std::printf("  %-34s %-28s %-28s %6s  <= %.0f ms: %s\n", block.name, qPrintable(Figure(release)),
                qPrintable(result.value(QLatin1String(block.bytes)) + QStringLiteral(" bytes")), "", kZoneReleaseMs,
                Median(release) <= kZoneReleaseMs ? "met" : "MISSED");
  }
  return 0;
}

// Both sides run with the same live preview in one process, so the ratio shows what waiting for
// the images adds to a change of the custom code.
int DeadImages(const QString &program, const Options &options) {
  const Result result = RunChild(program,
                                 {QStringLiteral("--probe"), QStringLiteral("dead-images"), QStringLiteral("--rounds"),
                                  QString::number(options.imageRounds)},
                                 false);
  if (result.isEmpty()) {
    std::printf("\nImages that never come: the probe failed\n");
    return 1;
  }
  std::printf("\nImages that never come, %d interleaved rounds in one process, live preview on\n",
              options.imageRounds);
  // The number of images comes from the probe's result, so the heading follows what was really
  // used. The temporary string lives until Header has returned.
  Header("  ms", qPrintable(QStringLiteral("with %1 images on a silent host").arg(result.value(QStringLiteral("images")))),
         "the same block without them");
  Row(QStringLiteral("custom code change to frame"), Values(result.value(QStringLiteral("dead_ms"))),
      Values(result.value(QStringLiteral("alive_ms"))), kDeadImagesToNone);
  return 0;
}

// The probe drives two windows in turn, and the plain memo's window is the baseline for the
// typing, showing and colouring rows. The fixes are judged by an absolute limit instead.
int Code(const QString &program, const Options &options) {
  const Result result = RunChild(
      program, {QStringLiteral("--probe"), QStringLiteral("code"), QStringLiteral("--rounds"), QString::number(options.codeRounds)},
      false);
  if (result.isEmpty()) {
    std::printf("\nThe custom code's view: the probe failed\n");
    return 1;
  }
  std::printf("\nThe custom code's view, %d rounds in one process, two windows in turn\n", options.codeRounds);
  Header("  ms; plain = the same window with the plain memo (no colours, gutter or marks)", "code view", "plain memo");
  Row(QStringLiteral("longest stall typing into 1 MiB"), Values(result.value(QStringLiteral("typing_stall_code_ms"))),
      Values(result.value(QStringLiteral("typing_stall_plain_ms"))), kCodeTypingToPlain);
  Row(QStringLiteral("an 8 MiB block set and shown"), Values(result.value(QStringLiteral("shown8_code_ms"))),
      Values(result.value(QStringLiteral("shown8_plain_ms"))), kCodeShownToPlain);
  Row(QStringLiteral("  in colours, its gutter widened"), Values(result.value(QStringLiteral("coloured8_code_ms"))),
      Values(result.value(QStringLiteral("coloured8_plain_ms"))), kReferenceOnly);
  const struct {
    const char *name;
    const char *key;
  } fixes[] = {{"a usemap renamed, 1 MiB block", "fix1_one_ms"}, {"every http image made https", "fix1_all_ms"}};
  // Each fix has its own list of rounds; the median of that list must stay within kFixMs.
  for (const auto &fix : fixes) {
    const std::vector<double> ms = Values(result.value(QLatin1String(fix.key)));
    std::printf("  %-34s %-28s %-28s %6s  <= %.0f ms: %s\n", fix.name, qPrintable(Figure(ms)), "", "", kFixMs,
                Median(ms) <= kFixMs ? "met" : "MISSED");
  }
  std::printf("  %-34s %s\n", "  (images over http in the block)", qPrintable(result.value(QStringLiteral("fix1_images"))));
  return 0;
}

// Combines three kinds of result: typing with and without the journal, the cost of one large
// journal write, and the memory that undo steps take.
int Design(const QString &program, const Options &options) {
  const Result result = RunChild(program,
                                 {QStringLiteral("--probe"), QStringLiteral("design"), QStringLiteral("--rounds"),
                                  QString::number(options.designRounds)},
                                 false);
  if (result.isEmpty()) {
    std::printf("\nDesign history and journal: the probe failed\n");
    return 1;
  }
  const std::vector<double> on = Values(result.value(QStringLiteral("typing_stall_journal_ms")));
  const std::vector<double> off = Values(result.value(QStringLiteral("typing_stall_plain_ms")));
  std::printf("\nDesign history and journal, %d rounds in one process\n", options.designRounds);
  Header("  longest event-loop stall typing into a 1 MiB custom block, writes included (ms)", "journal on",
         "journal off");
  Row(QStringLiteral("while typing and 1.3 s after"), on, off, kJournalStall);
  // The same figures as in the row above, now by the slowest round: stalls of 9, 10 and 20 ms have
  // a median of 10 but miss the 16 ms.
  std::printf("  %-34s %-28s %-28s %6s  <= %.0f ms: %s\n", "  against its target", qPrintable(Figure(on)), "", "",
              kTypingStallMs, Maximum(on) <= kTypingStallMs ? "met (every round)" : "MISSED");
  const std::vector<double> copy = Values(result.value(QStringLiteral("journal16_copy_ms")));
  const std::vector<double> write = Values(result.value(QStringLiteral("journal16_write_ms")));
  const std::vector<double> stall = Values(result.value(QStringLiteral("journal16_stall_ms")));
  std::printf("  %-34s %s\n", "one 16 MiB journal write (ms)", qPrintable(Figure(write)));
  // The part of the write that can hold up the window, shown beside the total and the stall
  // measured in the event loop. None of the three has a target.
  std::printf("  %-34s %s\n", "  of it on the window's thread", qPrintable(Figure(copy)));
  std::printf("  %-34s %s\n", "  longest event-loop stall", qPrintable(Figure(stall)));
  // A single number, not a list as the other keys hold, so it is read directly: 32768 KiB prints
  // as 32.0 MiB.
  const double growth = result.value(QStringLiteral("undo1000_growth_kib")).toDouble() / 1024;
  std::printf("  %-34s %.1f MiB  <= %.0f MiB: %s\n", "1,000 undo steps on a 1 MiB block", growth, kUndoGrowthMiB,
              growth <= kUndoGrowthMiB ? "met" : "MISSED");
  return 0;
}

// Runs one child for each scenario and compares the huge inputs with the default ones, timing by
// timing. The results of all scenarios are gathered before the first line is printed.
int Handlers(const QString &program, const Options &options) {
  // "default" must stay first: the loop that prints the comparisons skips the first entry as the
  // baseline.
  const QStringList scenarios = {QStringLiteral("default"), QStringLiteral("code16M"),
                                 QStringLiteral("hot10k"), QStringLiteral("addr1M")};
  QMap<QString, Result> results;
  for (const QString &scenario : scenarios) {
    results[scenario] = RunChild(
        program,
        {QStringLiteral("--probe"), QStringLiteral("handlers"), QStringLiteral("--scenario"),
         scenario, QStringLiteral("--rounds"), QString::number(options.handlerRounds)},
        false);
  }
  // Stays valid through the printing loop: each scenario is a key of the map by now, so the
  // lookups there insert nothing.
  const Result &baseline = results[QStringLiteral("default")];
  std::printf(
      "\nHandlers with huge inputs, %d rounds each after a checked warm-up round "
      "(file and clipboard bytes checked against the markup library every round)\n",
      options.handlerRounds);
  // Without the baseline no comparison is possible, so the part ends here. A failure of another
  // scenario only sets the status and moves on to the next one.
  if (baseline.isEmpty()) {
    std::printf("  the default-input probe failed\n");
    return 1;
  }
  int status = 0;
  for (const QString &scenario : scenarios.mid(1)) {
    const Result &result = results[scenario];
    if (result.isEmpty()) {
      std::printf("\n  %s: the probe failed\n", qPrintable(scenario));
      status = 1;
      continue;
    }
    std::printf(
        "\n  %s: %s chars (%s bytes) set in %.0f ms; field holds it whole: %s "
        "(%s chars held); preview file %s bytes\n",
        qPrintable(scenario), qPrintable(result.value(QStringLiteral("input_chars"))),
        qPrintable(result.value(QStringLiteral("input_bytes"))),
        result.value(QStringLiteral("set_ms")).toDouble(),
        result.value(QStringLiteral("input_intact")) == QLatin1String("1") ? "yes" : "NO",
        qPrintable(result.value(QStringLiteral("held_chars"))),
        qPrintable(result.value(QStringLiteral("file_bytes"))));
    std::printf(
        "  pane shows the hot-word row: %s (pane decodes as %s, bare view as %s; "
        "bare view shows the same text: %s)\n",
        result.value(QStringLiteral("pane_text_ok")) == QLatin1String("1") ? "yes" : "NO",
        qPrintable(result.value(QStringLiteral("pane_charset"))),
        qPrintable(result.value(QStringLiteral("bare_charset"))),
        result.value(QStringLiteral("bare_same_text")) == QLatin1String("1") ? "yes" : "no");
    Header("  ms, the same preview file", "window: click to loaded", "bare view: load to loaded");
    // Compares the window with the bare view on the same file within this scenario, while the
    // table after it compares the scenario with the default inputs.
    Row(QStringLiteral("preview page shown"), Values(result.value(QStringLiteral("preview_ms"))),
        Values(result.value(QStringLiteral("bare_ms"))), kReferenceOnly, 1);
    Row(QStringLiteral("(longest event-loop stall)"),
        Values(result.value(QStringLiteral("preview_stall_ms"))),
        Values(result.value(QStringLiteral("bare_stall_ms"))), kReferenceOnly, 1);
    Header("  ms", qPrintable(scenario), "default inputs");
    // Result key first, printed name second. Each key has to be present in the results of both the
    // scenario and the default run, as the same key is looked up in the two.
    const char *keys[][2] = {{"key_frame_ms", "key in the field to next frame"},
                             {"preview_ms", "preview: click to page loaded"},
                             {"preview_sync_ms", "preview: click handler itself"},
                             {"preview_stall_ms", "preview: longest loop stall"},
                             {"box_ms", "btnsousuokuang click"},
                             {"code_ms", "btntiqu click"},
                             {"color_ms", "colour double-click, confirmed"}};
    for (const auto &[key, name] : keys) {
      Row(QString::fromLatin1(name), Values(result.value(QString::fromLatin1(key))),
          Values(baseline.value(QString::fromLatin1(key))), kReferenceOnly, 2);
    }
  }
  return status;
}

}  // namespace

// Returns 0 when the chosen parts ran, 1 when the display or a probe failed and 2 for an unknown
// option.
int RunDriver(const QString &program, const QStringList &arguments) {
  Options options;
  // Options come as pairs of name and value. The bound i + 1 keeps the value's index in range, so
  // a last name without a value is not looked at.
  for (int i = 0; i + 1 < arguments.size(); i += 2) {
    const QString &name = arguments[i];
    const QString &value = arguments[i + 1];
    if (name == QLatin1String("--runs")) {
      options.startupRuns = value.toInt();
    } else if (name == QLatin1String("--preview-rounds")) {
      options.previewRounds = value.toInt();
    } else if (name == QLatin1String("--live-rounds")) {
      options.liveRounds = value.toInt();
    } else if (name == QLatin1String("--handler-rounds")) {
      options.handlerRounds = value.toInt();
    } else if (name == QLatin1String("--design-rounds")) {
      options.designRounds = value.toInt();
    } else if (name == QLatin1String("--drag-rounds")) {
      options.dragRounds = value.toInt();
    } else if (name == QLatin1String("--zone-rounds")) {
      options.zoneRounds = value.toInt();
    } else if (name == QLatin1String("--code-rounds")) {
      options.codeRounds = value.toInt();
    } else if (name == QLatin1String("--image-rounds")) {
      options.imageRounds = value.toInt();
    } else if (name == QLatin1String("--settle-ms")) {
      options.settleMs = value.toInt();
    } else if (name == QLatin1String("--today-probe")) {
      options.todayProbe = value;
    } else if (name == QLatin1String("--parts")) {
      // "drag,zones" runs just these two. The names are not trimmed, so a space after the comma
      // would keep a part from matching.
      options.parts = value.split(QLatin1Char(','));
    } else {
      std::fprintf(stderr, "unknown option %s\n", qPrintable(name));
      // Returned before a display or a child has been started, so nothing needs to be undone.
      return 2;
    }
  }
  // On X unless another platform is asked for: an X server of the bench's
  // own with a window manager, whatever display the machine has.
  std::unique_ptr<PrivateDisplay> display;
  // Read before it is overwritten below, because an empty value is what selects the private
  // display.
  const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
  if (platform.isEmpty() || platform.startsWith(QLatin1String("xcb"))) {
    // Held by a pointer at function level, so the display lasts until all parts are done and goes
    // away on each return path. On other platforms the pointer stays null, which the heading below
    // tests.
    display = std::make_unique<PrivateDisplay>(PrivateScreen{QSize(1400, 1000), 0, 96});
    if (!display->started()) {
      std::fprintf(stderr, "%s\n", qPrintable(display->error()));
      return 1;
    }
    // Must come before the parts run: the functions that start children read the environment anew
    // for each one, and this is how the children learn of the private display.
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("DISPLAY", display->name().toLatin1());
  }
  std::printf("window_bench: %s%s\n", qPrintable(qEnvironmentVariable("QT_QPA_PLATFORM")),
              display ? qPrintable(QStringLiteral(" on a private Xvfb with openbox, %1, 1400 x 1000").arg(display->name()))
                      : "");
  // The parts can take minutes, and buffered output would hold this heading back while progress
  // already shows on stderr.
  std::fflush(stdout);
  // The parts return 0 or 1 and are joined with |=, so one failure is remembered while the parts
  // after it still run.
  int status = 0;
  if (options.parts.contains(QLatin1String("startup"))) {
    status |= Startup(program, options);
  }
  if (options.parts.contains(QLatin1String("preview"))) {
    status |= Preview(program, options);
  }
  if (options.parts.contains(QLatin1String("live"))) {
    status |= Live(program, options);
  }
  if (options.parts.contains(QLatin1String("handlers"))) {
    status |= Handlers(program, options);
  }
  if (options.parts.contains(QLatin1String("design"))) {
    status |= Design(program, options);
  }
  if (options.parts.contains(QLatin1String("drag"))) {
    status |= Drag(program, options);
  }
  if (options.parts.contains(QLatin1String("zones"))) {
    status |= Zones(program, options);
  }
  if (options.parts.contains(QLatin1String("code"))) {
    status |= Code(program, options);
  }
  if (options.parts.contains(QLatin1String("images"))) {
    status |= DeadImages(program, options);
  }
  std::fflush(stdout);
  return status;
}
