#include "bare_session.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QSignalSpy>

#include "designer/session/design_files.h"
#include "designer/utf8_view.h"

BareForm::BareForm() {
  for (const markup::SettingsField &field : markup::SettingsFields) {
    QWidget *control;
    if (field.name == "cbbxiankuan") {
      auto *combo = new QComboBox(this);
      combo->setEditable(true);
      control = combo;
    } else if (field.name == "mmozidingyi") {
      control = new QPlainTextEdit(this);
    } else {
      control = new QLineEdit(this);
    }
    control->setObjectName(FromUtf8View(field.name));
  }
  fields = new FieldControls(this);
  fields->write(markup::TSearchBoxSettings());
}

BareSession::BareSession(const QString &sharedData)
    : dataPath(sharedData.isEmpty() ? data.path() : sharedData), session(form.fields, &form) {}

QStringList BareSession::journalFiles() const {
  return QDir(journals()).entryList({QStringLiteral("*.sbjournal")}, QDir::Files);
}

QString BareSession::journalText() const {
  const QStringList files = journalFiles();
  if (files.size() != 1) {
    return QString();
  }
  QFile file(QDir(journals()).filePath(files.first()));
  file.open(QIODevice::ReadOnly);
  return QString::fromUtf8(file.readAll());
}

QList<DesignSession::Offer> BareSession::foundOffers() {
  QSignalSpy found(&session, &DesignSession::offersChanged);
  session.findOffers();
  if (!found.wait(10000)) {
    qWarning("the offers were not found");
  }
  return session.offers();
}

void LeaveJournal(const QString &folder, const QString &name, const design::Journal &journal) {
  QDir().mkpath(folder);
  WriteJournalFile(QDir(folder).filePath(name + QStringLiteral(".sbjournal")), journal);
}
