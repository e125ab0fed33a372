/*
 * A full-view intro of panels, each a picture with an optional title and description, turned by
 * horizontal swipes. The skip button is always shown and the enter button only on the last panel.
 * finish() runs at most once: it disables both buttons, tells the delegate and the completion
 * callback, and fades the view out through an opacity effect. When the fade ends the view deletes
 * itself, so a pointer kept to it must not be used afterwards.
 */
#include "platform/widgets/IntroView.h"

#include "platform/ui/Fonts.h"
#include "platform/widgets/ButtonStyle.h"

#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>

namespace platform {

namespace {
constexpr int kSwipeDistance = 40;
constexpr int kFadeMs = 300;
} // namespace

IntroView::IntroView(const QRect &frame, const QList<IntroPanel> &panels, QWidget *parent)
    : QWidget(parent), m_panels(panels)
{
    setGeometry(frame);
    setObjectName(QStringLiteral("introView"));
    m_skip = new QPushButton(QStringLiteral("跳过"), this);
    m_skip->setObjectName(QStringLiteral("introSkipButton"));
    m_skip->setCursor(Qt::PointingHandCursor);
    m_skip->setStyleSheet(QStringLiteral(
        "QPushButton{color:white;background-color:rgba(0,0,0,90);border:none;border-radius:13px;}"));
    m_skip->setFont(systemFontOfSize(13));
    m_enter = new QPushButton(QStringLiteral("立即体验"), this);
    m_enter->setObjectName(QStringLiteral("introEnterButton"));
    applyPrimaryButtonStyle(m_enter);
    connect(m_skip, &QPushButton::clicked, this, &IntroView::finish);
    connect(m_enter, &QPushButton::clicked, this, &IntroView::finish);

    // The effect is parented to the view, so it is destroyed along with it.
    auto *effect = new QGraphicsOpacityEffect(this);
    effect->setOpacity(1.0);
    setGraphicsEffect(effect);
    m_fade.setDuration(kFadeMs);
    m_fade.setStartValue(1.0);
    m_fade.setEndValue(0.0);
    connect(&m_fade, &QVariantAnimation::valueChanged, this,
            [effect](const QVariant &v) { effect->setOpacity(v.toReal()); });
    // Self-deletion is deferred to the event loop, so the finished slot can return first.
    connect(&m_fade, &QVariantAnimation::finished, this, [this] {
        hide();
        deleteLater();
    });
    layoutButtons();
}

// The geometry is kept and is now read relative to the new parent.
void IntroView::showInView(QWidget *view)
{
    setParent(view);
    show();
    raise();
}

void IntroView::setCurrentPanel(int index)
{
    // Out-of-range and unchanged indices, and any call after finish, are ignored, so the delegate
    // hears only real panel changes.
    if (m_finished || index < 0 || index >= panelCount() || index == m_current)
        return;
    m_current = index;
    // Asks for the new panel's picture before painting needs it; the result is not used here.
    panelImage(index);
    layoutButtons();
    update();
    if (m_delegate)
        m_delegate->introDidChangePanel(this, index);
}

void IntroView::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    m_skip->setEnabled(false);
    m_enter->setEnabled(false);
    if (m_delegate)
        m_delegate->introDidFinish(this);
    if (m_completion)
        m_completion();
    m_fade.start();
}

void IntroView::layoutButtons()
{
    // Fixed offsets: skip sits 70 points from the right edge and 28 from the top; enter is centred
    // horizontally, 96 from the bottom.
    m_skip->setGeometry(width() - 70, 28, 56, 26);
    m_enter->setGeometry((width() - 140) / 2, height() - 96, 140, 40);
    // With no panels, 0 >= -1 still holds, so enter is shown.
    const bool last = m_current >= panelCount() - 1;
    m_enter->setVisible(last);
}

const QImage &IntroView::panelImage(int index)
{
    // Needs a valid index; callers only pass m_current or a range-checked index.
    return m_panels[index].image.imageToFill(size(), devicePixelRatioF());
}

void IntroView::resizeEvent(QResizeEvent *)
{
    layoutButtons();
}

void IntroView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    // With no panels only the white background and the buttons remain.
    if (m_panels.isEmpty())
        return;
    const IntroPanel &panel = m_panels.at(m_current);
    if (const QImage &image = panelImage(m_current); !image.isNull()) {
        const QSizeF source = image.size();
        const QSizeF shown = QSizeF(size()).scaled(source, Qt::KeepAspectRatio);
        p.drawImage(QRectF(rect()), image,
                    QRectF((source.width() - shown.width()) / 2, (source.height() - shown.height()) / 2,
                           shown.width(), shown.height()));
    }
    if (!panel.title.isEmpty() || !panel.description.isEmpty()) {
        QFont f = fontWithSize(font(), 22);
        f.setBold(true);
        p.setFont(f);
        p.setPen(QColor(0x33, 0x33, 0x33));
        // The title sits 200 points above the bottom, and the wrapped description below it in a
        // 50-point-high box.
        p.drawText(QRect(20, height() - 200, width() - 40, 30), Qt::AlignCenter, panel.title);
        f = fontWithSize(font(), 14);
        f.setBold(false);
        p.setFont(f);
        p.drawText(QRect(20, height() - 165, width() - 40, 50), Qt::AlignHCenter | Qt::TextWordWrap,
                   panel.description);
    }
    // Page dots.
    const int n = panelCount();
    if (n > 1) {
        const int dot = 7, gap = 8;
        // Centres the row: 3 dots span 3 * 7 + 2 * 8 = 37 points, starting at (width - 37) / 2.
        int x = (width() - (n * dot + (n - 1) * gap)) / 2;
        const int y = height() - 36;
        p.setPen(Qt::NoPen);
        for (int i = 0; i < n; ++i) {
            p.setBrush(i == m_current ? QColor(0x42, 0x8b, 0xca) : QColor(0xc8, 0xd6, 0xe5));
            p.drawEllipse(QRect(x, y, dot, dot));
            x += dot + gap;
        }
    }
}

void IntroView::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    m_pressPos = event->position();
}

void IntroView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    m_pressed = false;
    const qreal dx = event->position().x() - m_pressPos.x();
    // Only the horizontal distance between press and release counts; a left swipe on the last
    // panel finishes the intro.
    if (dx <= -kSwipeDistance) {
        if (m_current >= panelCount() - 1)
            finish();
        else
            setCurrentPanel(m_current + 1);
    } else if (dx >= kSwipeDistance) {
        // On the first panel this asks for -1, which setCurrentPanel ignores.
        setCurrentPanel(m_current - 1);
    }
}

} // namespace platform
