#pragma once

#include <QColor>
#include <QPalette>
#include <QString>
#include <QWidget>

namespace platform {

// A colour as a style-sheet value; an invalid colour is transparent.
inline QString cssColor(const QColor &color)
{
    if (!color.isValid())
        return QStringLiteral("transparent");
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alpha());
}

// Background and text colours through the palette: cheap to apply to many rows.
inline void fillBackground(QWidget *widget, const QColor &color)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, color.isValid() ? color : QColor(Qt::transparent));
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

inline void setTextColor(QWidget *widget, const QColor &color)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::Text, color);
    widget->setPalette(p);
}

} // namespace platform
