#pragma once

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QWidget>

class QHBoxLayout;

namespace platform {

class NavigationItem;
class BarButtonItem;

// The bar at the top of a navigation stack: shows the top screen's item.
class NavigationBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 44;
    static constexpr int kTitleGap = 4;   // between the title and a button beside it
    enum class BarStyle { Default, Black };

    explicit NavigationBar(QWidget *parent = nullptr);

    void setBackgroundImage(const QImage &image);
    QImage backgroundImage() const { return m_background; }
    void setTintColor(const QColor &color);   // colour of the bar's button texts
    QColor tintColor() const { return m_tint; }
    void setBarTintColor(const QColor &color);
    void setBarStyle(BarStyle style) { m_style = style; update(); }
    BarStyle barStyle() const { return m_style; }
    void setTranslucent(bool translucent) { m_translucent = translucent; }
    bool isTranslucent() const { return m_translucent; }

    // The top item, and the back item to show (null when there is none).
    void setItems(NavigationItem *top, BarButtonItem *back);
    // The button built for the back item, for taps and tests.
    QWidget *backButton() const { return m_backButton; }

signals:
    void backRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    QWidget *buttonFor(BarButtonItem *item, bool isBack);
    void layoutChildren();

    QImage m_background;
    QColor m_tint{Qt::white};
    QColor m_barTint;
    BarStyle m_style = BarStyle::Default;
    bool m_translucent = true;
    QPointer<NavigationItem> m_top;
    QPointer<BarButtonItem> m_back;
    QPointer<QWidget> m_left;
    QPointer<QWidget> m_centre;
    QPointer<QWidget> m_right;
    QPointer<QWidget> m_backButton;
    QPointer<QWidget> m_sizedTitleView;
    QSize m_titleViewSize;
    QList<QWidget *> m_ownButtons;
};

// The hairline the bar casts, as the phone draws it: just below the bar's 44 points, across
// the whole width, over the top row of what lies under it. Outside the bar no title view
// covers it, and taps go through it to that row.
class NavigationBarShadow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 1;

    explicit NavigationBarShadow(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace platform
