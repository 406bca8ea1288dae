#include "designer/hint_style.h"

#include <QApplication>

THintStyle::THintStyle() : QProxyStyle(QApplication::style()->name()) {}

int THintStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                          QStyleHintReturn *returnData) const {
  if (hint == SH_ToolTip_WakeUpDelay) {
    return HintWakeUpDelay;
  }
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}
