#include "designer/hint_style.h"

#include <QApplication>

HintStyle::HintStyle() : QProxyStyle(QApplication::style()->name()) {}

int HintStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                          QStyleHintReturn *returnData) const {
  if (hint == SH_ToolTip_WakeUpDelay) {
    return HintWakeUpDelay;
  }
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}
