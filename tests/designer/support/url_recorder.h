#ifndef TESTS_DESIGNER_SUPPORT_URL_RECORDER_H_
#define TESTS_DESIGNER_SUPPORT_URL_RECORDER_H_

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

// UrlRecorder
//
// Stands for the default web browser: while it lives, what the program asks
// the system to open with `scheme` is recorded here instead.
class UrlRecorder : public QObject {
  Q_OBJECT

 public:
  explicit UrlRecorder(const QString &scheme);
  ~UrlRecorder() override;

  QList<QUrl> opened;

 public slots:
  void open(const QUrl &url) { opened.append(url); }

 private:
  QString scheme;
};

#endif  // TESTS_DESIGNER_SUPPORT_URL_RECORDER_H_
