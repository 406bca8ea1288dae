// The designer started as its program starts it, journal included, and
// driven through standard input, so that a test can type into it, kill it
// and start it again. One JSON command per line; each is answered with one
// line once it is done:
//
//   {"do":"set","field":"edtguanjianzi","text":"..."}   sets a field's text
//   {"do":"fill","field":"mmozidingyi","size":N}         N/100 lines of 99 letters
//   {"do":"saveAs","path":"..."}                         另存为… answered with path
//   {"do":"open","path":"..."}                           opens a design file
//   {"do":"discard"}                                     the notice's action, confirmed
//   {"do":"state"}   answers {"fields":{...},"title":...,"modified":...,
//                             "notice":...,"problems":[...],"journal":...}
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSocketNotifier>

#include <cstdio>
#include <iostream>
#include <string>

#include "designer/Unitsousuokuang.h"
#include "designer/pane_host/browser_pane.h"
#include "designer/session/design_journal.h"
#include "designer/product_settings.h"
#include "designer/opening/startup.h"
#include "designer/utf8_view.h"
#include "window_fixture.h"

namespace {

void Answer(const QJsonObject &answer) {
  std::cout << QJsonDocument(answer).toJson(QJsonDocument::Compact).toStdString() << std::endl;
}

void SetField(QWidget *window, const QString &name, const QString &text) {
  if (auto *edit = window->findChild<QLineEdit *>(name)) {
    edit->setText(text);
  } else if (auto *combo = window->findChild<QComboBox *>(name)) {
    combo->setEditText(text);
  } else if (auto *memo = window->findChild<QPlainTextEdit *>(name)) {
    memo->setPlainText(text);
  }
}

QJsonObject State(Tfrmsousuokuang &window, const RecordingMessageBoxes &boxes) {
  QJsonObject fields;
  const markup::TSearchBoxSettings settings = SettingsOfWindow(&window);
  for (const markup::SettingsField &field : markup::SettingsFields) {
    fields.insert(FromUtf8View(field.name), QString::fromStdString(settings.*field.member));
  }
  QJsonArray problems;
  for (const RecordingMessageBoxes::Problem &problem : boxes.problems) {
    problems.append(problem.text);
  }
  return {{"fields", fields},
          {"title", window.windowTitle()},
          {"modified", window.isWindowModified()},
          {"notice", window.findChild<TBrowserPane *>()->notice()},
          {"problems", problems}};
}

}  // namespace

int main(int argc, char *argv[]) {
  PrepareDesignerProcess();
  QApplication application(argc, argv);
  SetUpDesignerApplication();
  CarryOverEarlierSettings();

  Tfrmsousuokuang window;
  RecordingMessageBoxes boxes;
  RecordingFileDialogs dialogs;
  window.setMessageBoxes(&boxes);
  window.setFileDialogs(&dialogs);
  window.startJournal(DesignJournal::Folder());
  window.show();

  QSocketNotifier input(fileno(stdin), QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, &window, [&] {
    std::string line;
    if (!std::getline(std::cin, line)) {
      input.setEnabled(false);
      return;
    }
    const QJsonObject command = QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
    const QString action = command.value("do").toString();
    if (action == "set") {
      SetField(&window, command.value("field").toString(), command.value("text").toString());
    } else if (action == "fill") {
      // Lines of 99 letters, as a large block of code has lines.
      const QString line = QString(99, QLatin1Char('x')) + QLatin1Char('\n');
      SetField(&window, command.value("field").toString(), line.repeated(command.value("size").toInt() / 100));
    } else if (action == "saveAs") {
      dialogs.saveAnswers << command.value("path").toString();
      window.findChild<QAction *>(QStringLiteral("Nlingcun"))->trigger();
    } else if (action == "open") {
      window.openDesignFile(command.value("path").toString());
    } else if (action == "discard") {
      boxes.discardAnswers << true;
      emit window.findChild<TBrowserPane *>()->noticeActionTriggered(QStringLiteral("recovery"));
    }
    QJsonObject answer = action == "state" ? State(window, boxes) : QJsonObject();
    answer.insert("done", action);
    Answer(answer);
  });
  Answer({{"done", "start"}});
  return application.exec();
}
