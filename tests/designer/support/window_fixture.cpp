#include "window_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QWebEngineView>

#include "design/shop_page.h"
#include "designer/pane_host/browser_pane.h"
#include "designer/session/design_files.h"
#include "designer/session/kept_designs.h"
#include "designer/pane_host/pane_module_loader.h"
#include "designer/utf8_view.h"

void RecordingMessageBoxes::showProblem(QWidget *, const QString &, const QString &text,
                                        const QString &details) {
  problems.append({text, details});
}

void RecordingMessageBoxes::showError(QWidget *owner, const QString &caption,
                                      const QString &text) {
  errors.append({owner, caption, text});
}

void RecordingMessageBoxes::showConfirmation(QWidget *owner, const QString &caption,
                                             const QString &text) {
  confirmations.append({owner, caption, text});
}

SaveChoice RecordingMessageBoxes::askToSave(QWidget *owner, const QString &caption,
                                            const QString &text) {
  questions.append({owner, caption, text});
  return saveAnswers.isEmpty() ? SaveChoice::Cancel : saveAnswers.takeFirst();
}

bool RecordingMessageBoxes::askToDiscard(QWidget *owner, const QString &caption, const QString &text,
                                         const QString &) {
  questions.append({owner, caption, text});
  return !discardAnswers.isEmpty() && discardAnswers.takeFirst();
}

QString RecordingFileDialogs::openFileName(QWidget *, const QString &, const QString &folder,
                                           const QString &filter) {
  folders.append(folder);
  filters.append(filter);
  return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
}

QString RecordingFileDialogs::saveFileName(QWidget *, const QString &, const QString &suggestion,
                                           const QString &filter) {
  suggested.append(suggestion);
  filters.append(filter);
  return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
}

TemporaryCurrentDirectory::TemporaryCurrentDirectory() : previous(QDir::currentPath()) {
  QDir::setCurrent(directory.path());
}

TemporaryCurrentDirectory::~TemporaryCurrentDirectory() { QDir::setCurrent(previous); }

const QString TestPreviewBackground = QStringLiteral("http://127.0.0.1:9/preview-background.png");

DesignerAddresses TestAddresses() {
  DesignerAddresses addresses;
  addresses.previewBackground = TestPreviewBackground;
  return addresses;
}

bool TestViewAsWritten() { return qEnvironmentVariable("SEARCHBOX_TEST_PREVIEW_VIEW") == QLatin1String("asWritten"); }

QByteArray PanePage(const markup::PreviewStart &start) {
  const std::string background = TestPreviewBackground.toStdString();
  return QByteArray::fromStdString(TestViewAsWritten() ? markup::FinishPreview(start, background)
                                                       : design::BuildShopPage(start, background).text);
}

TestSettings::TestSettings(bool livePreview) {
  QStandardPaths::setTestModeEnabled(true);
  QSettings settings;
  settings.clear();
  QDir(KeptDesigns::Folder()).removeRecursively();
  QFile::remove(KeptDesigns::SinglePlace());
  settings.setValue(QStringLiteral("livePreview"), livePreview);
  if (TestViewAsWritten()) {
    settings.setValue(QStringLiteral("previewView"), QStringLiteral("asWritten"));
  }
  UsePaneModuleFrom(QStringLiteral(SEARCHBOX_PANE_MODULE_DIR));
}

WindowFixture::WindowFixture(const DesignerAddresses &addresses, Show show, Live live)
    : settings(live == Live::On), window(addresses) {
  window.setMessageBoxes(&boxes);
  window.setFileDialogs(&fileDialogs);
  if (show == Show::Now) {
    window.show();
  }
}

void WindowFixture::setLivePreview(bool on) {
  auto *entry = window.findChild<QAction *>(QStringLiteral("Nshishi"));
  if (entry->isChecked() != on) {
    entry->trigger();
  }
}

QLineEdit *WindowFixture::field(const char *name) {
  return window.findChild<QLineEdit *>(QLatin1String(name));
}

void WindowFixture::set(const char *name, const QString &text) {
  if (auto *edit = field(name)) {
    edit->setText(text);
  } else if (auto *combo = window.findChild<QComboBox *>(QLatin1String(name))) {
    combo->setEditText(text);
  } else {
    window.findChild<QPlainTextEdit *>(QLatin1String(name))->setPlainText(text);
  }
}

void WindowFixture::click(const char *button) {
  QTest::mouseClick(window.findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
}

std::string WindowFixture::holder(const char *name) {
  return window.findChild<TTextHolder *>(QLatin1String(name))->text();
}

QWebEngineView *WindowFixture::pane() const {
  return qobject_cast<QWebEngineView *>(window.findChild<TBrowserPane *>(QStringLiteral("wb1"))->view());
}

QUrl WindowFixture::previewUrl() const {
  return window.findChild<TBrowserPane *>(QStringLiteral("wb1"))->previewAddress();
}

markup::TSearchBoxSettings SettingsOfWindow(const QWidget *window) {
  markup::TSearchBoxSettings settings;
  for (const markup::SettingsField &field : markup::SettingsFields) {
    const QString name = FromUtf8View(field.name);
    QString text;
    if (const auto *edit = window->findChild<QLineEdit *>(name)) {
      text = edit->text();
    } else if (const auto *combo = window->findChild<QComboBox *>(name)) {
      text = combo->currentText();
    } else if (const auto *memo = window->findChild<QPlainTextEdit *>(name)) {
      text = memo->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    }
    settings.*field.member = text.toStdString();
  }
  return settings;
}
