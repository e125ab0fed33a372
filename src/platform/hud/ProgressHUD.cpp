/*
 * Draws and runs a progress overlay over a host view: a centred rounded box holding a spinner or a
 * custom view above a label. Its state goes from Hidden to Shown on show, and back to Hidden
 * through Hiding while a fade-out runs. done ends every hide: it stops the spinner, removes the
 * overlay if asked, then tells the delegate and emits wasHidden. m_fadeGeneration is raised by
 * each show, hide and removal, so a fade callback from an earlier call finds a newer number and
 * does nothing. An event filter on the host keeps the overlay at the host's size and above
 * children added later.
 */
#include "platform/hud/ProgressHUD.h"

#include "platform/ui/Animations.h"
#include "platform/ui/Fonts.h"

#include <QEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QTimer>

#include <cmath>

namespace platform {

namespace {
// Fade length in seconds, used for both fading in and fading out.
constexpr double kFadeSeconds = 0.3;
constexpr int kSpinnerSize = 37;
constexpr int kPadding = 4;
constexpr int kSpokes = 12;
} // namespace

ProgressHUD::ProgressHUD(QWidget *view)
    : QWidget(view), m_view(view), m_labelFont(boldSystemFontOfSize(16))
{
    setObjectName(QStringLiteral("ProgressHUD"));
    // Taps on the covered view stop here.
    setAttribute(Qt::WA_NoMousePropagation);
    setAttribute(Qt::WA_TranslucentBackground);
    m_hideTimer = new QTimer(this);
    m_hideTimer->setSingleShot(true);
    connect(m_hideTimer, &QTimer::timeout, this, [this] { hide(m_delayedHideAnimated); });
    m_spinTimer = new QTimer(this);
    // One spoke step every 80 ms: with 12 spokes, the brightest spoke goes round once in 960 ms.
    m_spinTimer->setInterval(80);
    connect(m_spinTimer, &QTimer::timeout, this, [this] {
        m_spinStep = (m_spinStep + 1) % kSpokes;
        update(m_indicator);
    });
    // Starts hidden even though a parent is given, so show() decides when and how it appears.
    QWidget::hide();
    if (view) {
        setGeometry(view->rect());
        // Filtering the host lets the overlay follow the host's resizes and stay above children
        // added later.
        view->installEventFilter(this);
    }
    layoutBox();
}

ProgressHUD::~ProgressHUD() = default;

ProgressHUD *ProgressHUD::showHUDAddedTo(QWidget *view, bool animated)
{
    if (!view)
        return nullptr;
    auto *hud = new ProgressHUD(view);
    hud->show(animated);
    return hud;
}

bool ProgressHUD::hideHUDForView(QWidget *view, bool animated)
{
    ProgressHUD *hud = HUDForView(view);
    if (!hud)
        return false;
    hud->setRemoveFromSuperViewOnHide(true);
    hud->hide(animated);
    return true;
}

ProgressHUD *ProgressHUD::HUDForView(QWidget *view)
{
    if (!view)
        return nullptr;
    const QObjectList children = view->children();
    // Children are in insertion order, so walking backwards finds the newest overlay first.
    // Overlays already removed are passed over.
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        if (auto *hud = qobject_cast<ProgressHUD *>(*it); hud && !hud->m_removed)
            return hud;
    }
    return nullptr;
}

bool ProgressHUD::hasPendingHide() const
{
    return m_hideTimer->isActive();
}

void ProgressHUD::show(bool animated)
{
    // Any pending delayed hide is cancelled, so a show after a scheduled hide keeps the overlay
    // up.
    m_hideTimer->stop();
    if (m_removed || !m_view)
        return;
    // Raising the generation invalidates the callback of a fade-out that is still running.
    ++m_fadeGeneration;
    const bool wasHidden = m_state == State::Hidden;
    m_state = State::Shown;
    setGeometry(m_view->rect());
    layoutBox();
    raise();
    QWidget::show();
    updateIndicator();
    // It fades in only from Hidden. Showing again while Shown or Hiding drops any fade effect and
    // appears at once.
    if (animated && wasHidden)
        fadeView(this, 0.0, 1.0, kFadeSeconds);
    else if (!wasHidden)
        setGraphicsEffect(nullptr);   // stops a fade-out in progress
}

void ProgressHUD::hide(bool animated)
{
    m_hideTimer->stop();
    if (m_state != State::Shown)
        return;
    const int generation = ++m_fadeGeneration;
    // An overlay that is not on screen, for example because its host is hidden, skips the fade and
    // finishes at once.
    if (!animated || !isVisible()) {
        done();
        return;
    }
    m_state = State::Hiding;
    QPointer<ProgressHUD> self(this);
    // The callback checks that the overlay still exists, that no later show, hide or removal has
    // raised the generation, and that it is still Hiding.
    fadeView(this, 1.0, 0.0, kFadeSeconds, [self, generation] {
        if (self && self->m_fadeGeneration == generation && self->m_state == State::Hiding)
            self->done();
    });
}

void ProgressHUD::hide(bool animated, double delaySeconds)
{
    m_hideTimer->stop();
    m_delayedHideAnimated = animated;
    // The delay is rounded to whole milliseconds and floored at zero: 1.5 gives 1500 ms, and a
    // negative delay fires on the next timer pass. When the timer fires, hide(animated) acts only
    // if the overlay is Shown.
    m_hideTimer->start(qMax(0, int(std::lround(delaySeconds * 1000))));
}

void ProgressHUD::done()
{
    m_state = State::Hidden;
    m_spinTimer->stop();
    QWidget::hide();
    setGraphicsEffect(nullptr);
    // Removal comes before the callbacks, so the delegate sees the overlay already out of its
    // view.
    if (m_removeOnHide)
        removeFromSuperview();
    // The delegate may delete the overlay; this guard keeps the signal from being emitted on a
    // deleted object.
    QPointer<ProgressHUD> self(this);
    if (HUDDelegate *d = m_delegate.get())
        d->hudWasHidden(this);
    if (self)
        emit wasHidden(this);
}

void ProgressHUD::removeFromSuperview()
{
    // Repeated calls do nothing, so removal happens only once.
    if (m_removed)
        return;
    m_removed = true;
    m_hideTimer->stop();
    m_spinTimer->stop();
    // Moving to Hidden and raising the generation stop a running fade-out from calling done later.
    if (m_state != State::Hidden) {
        m_state = State::Hidden;
        ++m_fadeGeneration;
    }
    if (m_view)
        m_view->removeEventFilter(this);
    QWidget::hide();
    // Dropping the parent at once takes the overlay out of HUDForView's search. Deletion waits for
    // the event loop, so callers still on the stack can finish.
    setParent(nullptr);
    deleteLater();
}

void ProgressHUD::setMode(Mode mode)
{
    m_mode = mode;
    layoutBox();
    updateIndicator();
    update();
}

void ProgressHUD::setLabelText(const QString &text)
{
    m_labelText = text;
    layoutBox();
    update();
}

void ProgressHUD::setLabelFont(const QFont &font)
{
    m_labelFont = font;
    layoutBox();
    update();
}

void ProgressHUD::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void ProgressHUD::setDimBackground(bool dim)
{
    m_dimBackground = dim;
    update();
}

void ProgressHUD::setMargin(qreal margin)
{
    m_margin = margin;
    layoutBox();
    update();
}

void ProgressHUD::setCustomView(QWidget *view)
{
    // The previous custom view is deleted unless it is the same one passed again. The new view
    // becomes a child of the overlay.
    if (m_customView && m_customView != view)
        delete m_customView.data();
    m_customView = view;
    if (view) {
        // Its own size when it was given one, else the size it asks for.
        m_customSize = (view->testAttribute(Qt::WA_Resized) ? view->size() : view->sizeHint()).expandedTo(QSize(0, 0));
        view->setParent(this);
    }
    layoutBox();
    updateIndicator();
    update();
}

void ProgressHUD::updateIndicator()
{
    // The spinner runs only in Indeterminate mode while Shown or Hiding. The custom view is
    // visible only in CustomView mode.
    const bool spinning = m_mode == Mode::Indeterminate && m_state != State::Hidden;
    if (spinning && !m_spinTimer->isActive())
        m_spinTimer->start();
    else if (!spinning)
        m_spinTimer->stop();
    if (m_customView)
        m_customView->setVisible(m_mode == Mode::CustomView);
}

void ProgressHUD::layoutBox()
{
    // Worked example: margin 20, Indeterminate mode and a label measuring 100 by 19. The content
    // is 100 wide and 37 + 19 + 4 = 60 high, so the box is 140 by 100, centred. The spinner sits
    // 20 below the box top, and the label 4 below the spinner.
    const int margin = int(std::lround(m_margin));
    QSize indicator(0, 0);
    if (m_mode == Mode::Indeterminate) {
        indicator = QSize(kSpinnerSize, kSpinnerSize);
    } else if (m_mode == Mode::CustomView && m_customView) {
        indicator = m_customSize;
    }
    // A label never measures wider than the overlay minus four margins; paintEvent elides the text
    // to that width.
    const int maxWidth = qMax(0, width() - 4 * margin);
    QSize label(0, 0);
    if (!m_labelText.isEmpty()) {
        const QFontMetrics fm(m_labelFont);
        label = QSize(qMin(maxWidth, fm.horizontalAdvance(m_labelText)), fm.height());
    }
    const int contentWidth = qMax(indicator.width(), label.width());
    int contentHeight = indicator.height() + label.height();
    if (!indicator.isEmpty() && !label.isEmpty())
        contentHeight += kPadding;
    const QSize box(contentWidth + 2 * margin, contentHeight + 2 * margin);
    // Integer halving centres the box. An overlay smaller than the box gives negative offsets.
    m_box = QRect(QPoint((width() - box.width()) / 2, (height() - box.height()) / 2), box);
    int y = m_box.top() + margin;
    m_indicator = QRect(QPoint(m_box.left() + (m_box.width() - indicator.width()) / 2, y), indicator);
    if (!indicator.isEmpty())
        y += indicator.height() + (label.isEmpty() ? 0 : kPadding);
    m_label = QRect(m_box.left() + (m_box.width() - label.width()) / 2, y, label.width(), label.height());
    if (m_customView && m_mode == Mode::CustomView)
        m_customView->setGeometry(m_indicator);
}

void ProgressHUD::resizeEvent(QResizeEvent *)
{
    layoutBox();
}

bool ProgressHUD::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::Resize)
        setGeometry(m_view->rect());
    // A child added to the host goes above the overlay. Raising the overlay on the next event-loop
    // pass, once the child is in place, puts the overlay back on top.
    if (watched == m_view && event->type() == QEvent::ChildAdded && m_state != State::Hidden)
        QTimer::singleShot(0, this, [this] {
            if (m_state != State::Hidden)
                raise();
        });
    return QWidget::eventFilter(watched, event);
}

void ProgressHUD::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_dimBackground) {
        const QPointF centre = rect().center();
        QRadialGradient gradient(centre, qMin(width(), height()));
        gradient.setColorAt(0, QColor(0, 0, 0, 0));
        // The gradient is clear at the centre and reaches alpha 191 at a radius equal to the
        // shorter side, darkening the edges.
        gradient.setColorAt(1, QColor(0, 0, 0, 191));
        p.fillRect(rect(), gradient);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(m_color);
    p.drawRoundedRect(QRectF(m_box), 10, 10);

    if (m_mode == Mode::Indeterminate) {
        const QPointF c = QRectF(m_indicator).center();
        const qreal outer = kSpinnerSize / 2.0;
        const qreal inner = outer * 0.45;
        for (int i = 0; i < kSpokes; ++i) {
            // age counts how many steps a spoke lags the current one. With m_spinStep 3, spoke 3
            // has age 0 and full alpha, while spoke 4 has age 11 and alpha 0.23.
            const int age = (m_spinStep - i + kSpokes) % kSpokes;
            QColor spoke(Qt::white);
            spoke.setAlphaF(1.0 - age * 0.07);
            p.setPen(QPen(spoke, 3.5, Qt::SolidLine, Qt::RoundCap));
            // Angles run clockwise from twelve o'clock because y grows downward, so spoke 3 points
            // right.
            const qreal a = 2 * M_PI * i / kSpokes;
            p.drawLine(c + QPointF(std::sin(a) * inner, -std::cos(a) * inner),
                       c + QPointF(std::sin(a) * outer, -std::cos(a) * outer));
        }
    }
    if (!m_labelText.isEmpty()) {
        p.setPen(Qt::white);
        p.setFont(m_labelFont);
        const QString text = QFontMetrics(m_labelFont).elidedText(m_labelText, Qt::ElideRight, m_label.width());
        p.drawText(m_label, Qt::AlignCenter, text);
    }
}

} // namespace platform
