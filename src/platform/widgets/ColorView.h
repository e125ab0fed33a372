#pragma once

#include <QColor>
#include <QWidget>

namespace platform {

// Fills the widget's bounds with `color` (its children draw on top); a transparent colour
// leaves it unfilled. Plain palette work, so the widget keeps the ordinary style.
void setBackgroundColor(QWidget *widget, const QColor &color);

// A view filled with one colour, its corners rounded by `cornerRadius` points.
class ColorView : public QWidget
{
    Q_OBJECT
public:
    explicit ColorView(const QColor &color, qreal cornerRadius = 0, QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    qreal cornerRadius() const { return m_radius; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    qreal m_radius;
};

} // namespace platform
