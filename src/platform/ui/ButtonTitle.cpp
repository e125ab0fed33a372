/*
 * Doubles each '&' so a button shows "Save & Quit" literally.
 */
#include "platform/ui/ButtonTitle.h"

#include <QAbstractButton>

namespace platform {

void setPlainTitle(QAbstractButton *button, const QString &title)
{
    QString escaped = title;
    button->setText(escaped.replace(QLatin1Char('&'), QLatin1String("&&")));
}

} // namespace platform
