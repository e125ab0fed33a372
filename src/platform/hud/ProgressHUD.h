#pragma once

#include "platform/ui/DelegateRef.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QWidget>

class QTimer;

namespace platform {

class ProgressHUD;

class HUDDelegate
{
public:
    virtual ~HUDDelegate() = default;
    // Once per hide, after the overlay has gone (and left its view when it removes itself).
    virtual void hudWasHidden(ProgressHUD *hud) {}
};

// A progress overlay that covers the view it is added to: a rounded box in the middle with a
// spinner, a custom view or nothing, and a label; optionally dims the view. While shown it
// takes the pointer input of the view. It belongs to the view; once removed from it, it
// deletes itself later, so keep it in a QPointer.
class ProgressHUD : public QWidget
{
    Q_OBJECT
public:
    enum class Mode { Indeterminate, CustomView, Text };

    // Added to the view (as its topmost child), hidden until show().
    explicit ProgressHUD(QWidget *view);
    ~ProgressHUD() override;

    static ProgressHUD *showHUDAddedTo(QWidget *view, bool animated);
    // Hides the view's newest overlay (removing it once hidden); false when there is none.
    static bool hideHUDForView(QWidget *view, bool animated);
    // The view's newest overlay still in it, or null (tests).
    static ProgressHUD *HUDForView(QWidget *view);

    void show(bool animated);
    void hide(bool animated);
    // Hides after the delay; a later show or hide cancels the pending one.
    void hide(bool animated, double delaySeconds);
    bool isShown() const { return m_state == State::Shown; }
    bool hasPendingHide() const;
    // Takes the overlay out of its view; it deletes itself later.
    void removeFromSuperview();

    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    QString labelText() const { return m_labelText; }
    void setLabelText(const QString &text);
    QFont labelFont() const { return m_labelFont; }
    void setLabelFont(const QFont &font);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);   // the box's colour
    bool dimBackground() const { return m_dimBackground; }
    void setDimBackground(bool dim);
    qreal margin() const { return m_margin; }
    void setMargin(qreal margin);
    QWidget *customView() const { return m_customView; }
    void setCustomView(QWidget *view);    // takes the view
    bool removeFromSuperViewOnHide() const { return m_removeOnHide; }
    void setRemoveFromSuperViewOnHide(bool remove) { m_removeOnHide = remove; }
    HUDDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(HUDDelegate *delegate) { m_delegate.reset(delegate); }

    // The box in the overlay's coordinates (tests, layout).
    QRect boxRect() const { return m_box; }

signals:
    void wasHidden(platform::ProgressHUD *hud);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class State { Hidden, Shown, Hiding };

    void layoutBox();
    void updateIndicator();
    void done();

    QPointer<QWidget> m_view;
    State m_state = State::Hidden;
    Mode m_mode = Mode::Indeterminate;
    QString m_labelText;
    QFont m_labelFont;
    QColor m_color{0, 0, 0, 204};
    bool m_dimBackground = false;
    qreal m_margin = 20;
    QPointer<QWidget> m_customView;
    QSize m_customSize{0, 0};
    bool m_removeOnHide = false;
    bool m_removed = false;
    DelegateRef<HUDDelegate> m_delegate;

    QTimer *m_hideTimer = nullptr;
    bool m_delayedHideAnimated = false;
    QTimer *m_spinTimer = nullptr;
    int m_spinStep = 0;
    int m_fadeGeneration = 0;
    QRect m_box;
    QRect m_indicator;
    QRect m_label;
};

} // namespace platform
