#include "url_recorder.h"

#include <QDesktopServices>

UrlRecorder::UrlRecorder(const QString &scheme) : scheme(scheme) {
  QDesktopServices::setUrlHandler(scheme, this, "open");
}

UrlRecorder::~UrlRecorder() { QDesktopServices::unsetUrlHandler(scheme); }
