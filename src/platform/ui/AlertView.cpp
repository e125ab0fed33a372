/*
 * Implements a modal alert laid over the key window: a dimmed backdrop with a centred box holding
 * the title, message and buttons. show builds the box and attaches it, at once or on the next
 * event-loop turn when no window is key yet. A button tap, Escape or dismissWithClickedButtonIndex
 * all reach finish, which acts once: it hides the alert, returns the focus, tells the delegate,
 * emits buttonClicked and deletes the alert. shownAlerts records alerts from show until finish or
 * destruction, and index 0 is the cancel button whenever one was given.
 */
#include "platform/ui/AlertView.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewTags.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace platform {

namespace {
constexpr int kBoxWidth = 270;
constexpr int kButtonHeight = 44;

QList<QPointer<AlertView>> &shownAlerts()
{
    // Weak pointers, so an alert deleted without finishing leaves a null entry instead of a
    // dangling one; the destructor removes both kinds.
    static QList<QPointer<AlertView>> alerts;
    return alerts;
}

QString buttonStyle(const QString &borders)
{
    return QStringLiteral("QPushButton{color:rgb(0,122,255);background:transparent;border:none;%1}"
                          "QPushButton:pressed{background:rgba(0,0,0,0.08);}")
        .arg(borders);
}
} // namespace

AlertView::AlertView(const QString &title, const QString &message, AlertViewDelegate *delegate,
                     const QString &cancelButtonTitle, const QStringList &otherButtonTitles)
    : m_title(title), m_message(message)
{
    m_delegate.reset(delegate);
    // A null cancel title means no cancel button, while an empty but non-null title still makes
    // one.
    if (!cancelButtonTitle.isNull()) {
        m_hasCancel = true;
        m_buttonTitles << cancelButtonTitle;
    }
    m_buttonTitles << otherButtonTitles;
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::StrongFocus);
    setObjectName(QStringLiteral("AlertView"));
    // Starts hidden; the box is not built until show.
    QWidget::hide();
}

AlertView::~AlertView()
{
    shownAlerts().removeAll(this);
    shownAlerts().removeAll(nullptr);
}

void AlertView::setTag(int tag)
{
    m_tag = tag;
    platform::setTag(this, tag);
}

int AlertView::addButtonWithTitle(const QString &title)
{
    m_buttonTitles << title;
    if (m_box)
        build();
    // Returns the new button's index. After show, the box is rebuilt at once so the button
    // appears.
    return int(m_buttonTitles.size()) - 1;
}

void AlertView::build()
{
    // Deleting the old box deletes its labels and buttons with it, and m_buttons is cleared to
    // match.
    delete m_box;
    m_buttons.clear();
    m_box = new QWidget(this);
    m_box->setObjectName(QStringLiteral("alertBox"));
    m_box->setAttribute(Qt::WA_StyledBackground);
    m_box->setStyleSheet(QStringLiteral("#alertBox{background:rgba(248,248,248,0.98);border-radius:7px;}"));
    m_box->setFixedWidth(kBoxWidth);

    auto *column = new QVBoxLayout(m_box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(16, 20, 16, 20);
    texts->setSpacing(4);
    m_titleLabel = new Label(m_title, m_box);
    m_titleLabel->setObjectName(QStringLiteral("alertTitle"));
    m_titleLabel->setFont(boldSystemFontOfSize(17));
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setWordWrap(true);
    m_titleLabel->setVisible(!m_title.isEmpty());
    texts->addWidget(m_titleLabel);
    m_messageLabel = new Label(m_message, m_box);
    m_messageLabel->setObjectName(QStringLiteral("alertMessage"));
    m_messageLabel->setFont(systemFontOfSize(14));
    m_messageLabel->setAlignment(Qt::AlignCenter);
    m_messageLabel->setWordWrap(true);
    m_messageLabel->setVisible(!m_message.isEmpty());
    texts->addWidget(m_messageLabel);
    column->addLayout(texts);

    // Two buttons sit side by side, cancel on the left; otherwise they are stacked with
    // cancel at the bottom.
    const int count = int(m_buttonTitles.size());
    const QString separator = QStringLiteral("border-top:1px solid rgb(200,199,204);");
    // Exactly two buttons share a row; one, or three and more, are stacked.
    QBoxLayout *row = count == 2 ? static_cast<QBoxLayout *>(new QHBoxLayout) : new QVBoxLayout;
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < count; ++i) {
        auto *b = new QPushButton(m_buttonTitles.at(i), m_box);
        b->setObjectName(QStringLiteral("alertButton%1").arg(i));
        b->setFixedHeight(kButtonHeight);
        b->setFocusPolicy(Qt::NoFocus);
        QString borders = separator;
        if (count == 2 && i == 0)
            borders += QStringLiteral("border-right:1px solid rgb(200,199,204);");
        // The cancel button is the bold one.
        b->setFont(m_hasCancel && i == 0 ? boldSystemFontOfSize(17) : systemFontOfSize(17));
        b->setStyleSheet(buttonStyle(borders));
        connect(b, &QPushButton::clicked, this, [this, i] { tapButton(i); });
        m_buttons << b;
    }
    if (count == 2) {
        for (auto *b : std::as_const(m_buttons))
            row->addWidget(b);
    } else {
        // In a stack the other buttons come first and cancel goes last, though its index stays 0.
        for (int i = m_hasCancel ? 1 : 0; i < count; ++i)
            row->addWidget(m_buttons.at(i));
        if (m_hasCancel)
            row->addWidget(m_buttons.at(0));
    }
    column->addLayout(row);
}

void AlertView::layoutBox()
{
    if (!m_box)
        return;
    m_box->layout()->activate();
    const int h = m_box->layout()->hasHeightForWidth() ? m_box->layout()->heightForWidth(kBoxWidth)
                                                         : m_box->sizeHint().height();
    // The height follows the contents but is capped at the alert's height less 40, and never below
    // one button height; content of 300 in a 200-pixel alert gives qMin(300, qMax(44, 160)) = 160.
    const int boxHeight = qMin(h, qMax(kButtonHeight, height() - 40));
    m_box->setGeometry((width() - kBoxWidth) / 2, (height() - boxHeight) / 2, kBoxWidth, boxHeight);
}

void AlertView::show()
{
    // An alert is shown only once; after finish it cannot be shown again.
    if (m_shown || m_finished)
        return;
    m_shown = true;
    build();
    shownAlerts().append(this);
    if (Window::keyWindow()) {
        attach();
    } else {
        // Shown while the application is still starting (a screen loading before the window
        // is made key): wait for the window until the event loop runs.
        QTimer::singleShot(0, this, [this] {
            if (!m_finished)
                attach();
        });
    }
}

void AlertView::attach()
{
    if (Window *window = Window::keyWindow()) {
        m_host = window;
        window->addOverlay(this);
        setGeometry(window->rect());
        // The filter follows the window's resizes so the backdrop keeps covering it; finish
        // removes the filter.
        window->installEventFilter(this);
    } else {
        // No window at all: the alert stands alone, sized as the screen.
        setParent(nullptr);
        resize(Screen::bounds().toSize());
        QWidget::show();
    }
    raise();
    layoutBox();
    // The alert borrows the focus as a popup does, so that a text field below neither ends
    // nor begins editing because of it.
    m_previousFocus = QApplication::focusWidget();
    setFocus(Qt::PopupFocusReason);
}

void AlertView::tapButton(int index)
{
    // Taps before show, after finish, or with an index outside the buttons are ignored.
    if (!m_shown || m_finished || index < 0 || index >= m_buttonTitles.size())
        return;
    finish(index);
}

void AlertView::dismissWithClickedButtonIndex(int index, bool)
{
    // Unlike tapButton, this passes the index to the delegate without checking it against the
    // buttons.
    if (!m_shown || m_finished)
        return;
    finish(index);
}

void AlertView::finish(int index)
{
    // Flags and the list are updated before any callback, so a delegate that dismisses or taps
    // again finds the alert finished and missing from visibleAlerts.
    m_finished = true;
    m_shown = false;
    shownAlerts().removeAll(this);
    if (m_host)
        m_host->removeEventFilter(this);
    // Hiding the focus widget would hand the focus to the next field in the chain.
    if (hasFocus())
        clearFocus();
    QWidget::hide();
    // Focus goes back only to a widget that is still set and visible.
    if (m_previousFocus && m_previousFocus->isVisible())
        m_previousFocus->setFocus(Qt::PopupFocusReason);
    // The delegate may show another alert or leave the screen; the alert outlives the call.
    QPointer<AlertView> self(this);
    if (AlertViewDelegate *d = m_delegate.get())
        d->clickedButtonAtIndex(this, index);
    // self turns null if the delegate deleted the alert, and the later steps are then skipped; the
    // second check covers receivers of buttonClicked in the same way.
    if (self) {
        emit buttonClicked(index);
        if (self)
            deleteLater();
    }
}

QList<AlertView *> AlertView::visibleAlerts()
{
    QList<AlertView *> list;
    for (const auto &a : std::as_const(shownAlerts())) {
        // Null entries and alerts not currently shown are skipped.
        if (a && a->m_shown)
            list << a.data();
    }
    return list;
}

void AlertView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 102));
}

bool AlertView::eventFilter(QObject *watched, QEvent *event)
{
    // Only the host's resizes matter here, and the event is passed on, never consumed.
    if (watched == m_host && event->type() == QEvent::Resize) {
        setGeometry(m_host->rect());
        layoutBox();
    }
    return QWidget::eventFilter(watched, event);
}

void AlertView::resizeEvent(QResizeEvent *)
{
    layoutBox();
}

void AlertView::keyPressEvent(QKeyEvent *event)
{
    // Keys stop here so that the screen below does not get them; Escape cancels.
    if (event->key() == Qt::Key_Escape && m_hasCancel)
        tapButton(0);
    // Every key is accepted so none reaches the parent; without a cancel button, Escape is
    // swallowed and does nothing.
    event->accept();
}

} // namespace platform
