#pragma once

#include <QColor>
#include <QFont>
#include <QStringList>
#include <QWidget>

namespace platform {

// A row of exclusive segments with titles. A tap on another segment selects it and emits
// valueChanged; setting the selection from code emits nothing.
class SegmentedControl : public QWidget
{
    Q_OBJECT
public:
    enum class Style { Plain, Bordered, Bar };
    static constexpr int kNoSegment = -1;

    explicit SegmentedControl(const QStringList &items, QWidget *parent = nullptr);

    int numberOfSegments() const { return int(m_items.size()); }
    QString titleForSegmentAtIndex(int index) const { return m_items.value(index); }
    void setTitle(const QString &title, int index);
    void insertSegmentWithTitle(const QString &title, int index);
    void removeAllSegments();

    int selectedSegmentIndex() const { return m_selected; }
    void setSelectedSegmentIndex(int index);

    QColor tintColor() const { return m_tint; }
    void setTintColor(const QColor &color);
    QFont titleFont() const { return m_font; }
    void setTitleFont(const QFont &font);
    Style segmentedControlStyle() const { return m_style; }
    void setSegmentedControlStyle(Style style);
    // Momentary controls do not keep the tapped segment selected.
    bool isMomentary() const { return m_momentary; }
    void setMomentary(bool momentary) { m_momentary = momentary; }
    void setEnabledForSegmentAtIndex(bool enabled, int index);
    bool isEnabledForSegmentAtIndex(int index) const;

    QRect segmentRect(int index) const;
    // Acts as a tap on the segment (tests).
    void tapSegment(int index);

    QSize sizeHint() const override;

signals:
    void valueChanged(int selectedSegmentIndex);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int segmentAt(const QPoint &pos) const;

    QStringList m_items;
    QList<bool> m_disabled;
    int m_selected = kNoSegment;
    int m_pressed = kNoSegment;
    QColor m_tint{0, 122, 255};
    QFont m_font;
    Style m_style = Style::Plain;
    bool m_momentary = false;
};

} // namespace platform
