/*
 * Draws the share sheet and turns a tap into a reported outcome. The constructor makes one badge
 * button per platform id, in the given order, plus a cancel button, and layoutSheet places them in
 * a three-column grid at the bottom whenever the menu is resized. choose and cancel first dismiss
 * the menu, which hides it and schedules its deletion, and then call a listener from a copy taken
 * beforehand; m_dismissed stops a second tap from reporting again. ShareButton paints its own
 * badge and name instead of the usual button face.
 */
#include "platform/share/ShareMenu.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/UrlOpener.h"
#include "platform/widgets/IconFont.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace platform {

namespace {
// Grid geometry in pixels: buttons per row, row height, title band height and cancel button
// height.
constexpr int kColumns = 3;
constexpr int kCellHeight = 88;
constexpr int kTitleHeight = 44;
constexpr int kCancelHeight = 52;

struct Look {
    char32_t glyph;
    QRgb colour;
};

// Badge glyph and colour per platform id; any id not listed gets one default pair.
Look lookFor(const QString &id)
{
    static const QMap<QString, Look> looks{
        {QStringLiteral("sms"), {0xf075, 0x10cb3c}},
        {QStringLiteral("sinaweibo"), {0xf18a, 0xe6162d}},
        {QStringLiteral("weixin_session"), {0xf1d7, 0x2dc100}},
        {QStringLiteral("weixin_timeline"), {0xf1d7, 0x2dc100}},
        {QStringLiteral("renren"), {0xf18b, 0x005baa}},
        {QStringLiteral("qqweibo"), {0xf1d5, 0x1f8fd9}},
        {QStringLiteral("qzone"), {0xf1d6, 0xf5b400}},
        {QStringLiteral("kaixin"), {0xf118, 0xd82e2e}},
        {QStringLiteral("email"), {0xf0e0, 0x428bca}},
    };
    return looks.value(id, Look{0xf1e0, 0x428bca});
}

// A round platform badge with the platform's name under it.
class ShareButton : public QPushButton
{
public:
    ShareButton(const QString &id, QWidget *parent) : QPushButton(ShareKit::platformName(id), parent), m_look(lookFor(id))
    {
        setCursor(Qt::PointingHandCursor);
        setFlat(true);
    }

protected:
    // The usual button face is not drawn. A 48-pixel circle centred near the top holds the icon
    // glyph and is darkened (factor 120) while pressed; the name goes in an 18-pixel band 4 pixels
    // below it.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const int d = 48;
        const QRectF badge((width() - d) / 2.0, 8, d, d);
        QColor c = QColor::fromRgb(m_look.colour);
        if (isDown())
            c = c.darker(120);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(badge);
        p.setPen(Qt::white);
        p.setFont(IconFont::font(24));
        p.drawText(badge, Qt::AlignCenter, IconFont::glyph(m_look.glyph));
        p.setFont(fontWithSize(font(), 12));
        p.setPen(QColor(0x33, 0x33, 0x33));
        p.drawText(QRectF(0, badge.bottom() + 4, width(), 18), Qt::AlignCenter, text());
    }

private:
    Look m_look;
};
} // namespace

ShareMenu::ShareMenu(const ShareContent &content, const QStringList &platformIds, const ShareMenuOptions &options,
                     const ShareListeners &listeners, QWidget *parent)
    : QWidget(parent), m_content(content), m_platformIds(platformIds), m_options(options), m_listeners(listeners)
{
    setObjectName(QStringLiteral("shareMenu"));
    m_sheet = new QWidget(this);
    m_sheet->setObjectName(QStringLiteral("shareSheet"));
    m_sheet->setAttribute(Qt::WA_StyledBackground);
    m_sheet->setStyleSheet(QStringLiteral("#shareSheet{background-color:#f4f4f4;}"));
    auto *title = new Label(QStringLiteral("分享到"), m_sheet);
    title->setObjectName(QStringLiteral("shareTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setFont(systemFontOfSize(14));
    title->setStyleSheet(QStringLiteral("color:#666;"));
    // Initial width only; layoutSheet resizes the title to the menu's width.
    title->setGeometry(0, 0, 320, kTitleHeight);
    for (const QString &id : platformIds) {
        auto *b = new ShareButton(id, m_sheet);
        // The name lets buttonForPlatform find the button again; a duplicate id makes two buttons,
        // and the lookup returns one of them.
        b->setObjectName(QStringLiteral("share_") + id);
        // id is captured by value, so each button reports its own platform.
        connect(b, &QPushButton::clicked, this, [this, id] { choose(id); });
        m_buttons.append(b);
    }
    m_cancel = new QPushButton(QStringLiteral("取消"), m_sheet);
    m_cancel->setObjectName(QStringLiteral("shareCancelButton"));
    m_cancel->setFont(systemFontOfSize(16));
    m_cancel->setStyleSheet(QStringLiteral(
        "QPushButton{background-color:white;color:#333;border:none;border-top:1px solid #ddd;}"
        "QPushButton:pressed{background-color:#e9e9e9;}"));
    connect(m_cancel, &QPushButton::clicked, this, &ShareMenu::cancel);
}

QPushButton *ShareMenu::buttonForPlatform(const QString &platformId) const
{
    return m_sheet->findChild<QPushButton *>(QStringLiteral("share_") + platformId);
}

void ShareMenu::dismiss()
{
    // Repeated calls do nothing; deleteLater keeps the object alive until the event loop runs, so
    // callers may still use it right after.
    if (m_dismissed)
        return;
    m_dismissed = true;
    hide();
    deleteLater();
}

void ShareMenu::cancel()
{
    if (m_dismissed)
        return;
    // The listener is copied and the menu dismissed before the call, so a listener that opens a
    // new menu or cancels again finds this one already closed.
    const auto onCancel = m_listeners.onCancel;
    dismiss();
    if (onCancel)
        onCancel();
}

void ShareMenu::choose(const QString &platformId)
{
    if (m_dismissed)
        return;
    // All listeners are copied and the menu closed first, so it is out of view while the address
    // is opened and onFailure or onResult runs.
    const ShareListeners listeners = m_listeners;
    dismiss();
    const QUrl address = ShareKit::shareAddress(platformId, m_content);
    // Both an empty and an invalid address count as having no share address.
    if (!address.isValid() || address.isEmpty()) {
        if (listeners.onFailure)
            listeners.onFailure(ShareKit::UnknownPlatform,
                                QStringLiteral("no share address for platform %1").arg(platformId));
        return;
    }
    if (!UrlOpener::openURL(address)) {
        if (listeners.onFailure)
            listeners.onFailure(ShareKit::OpenFailed,
                                QStringLiteral("cannot open the share address of %1").arg(ShareKit::platformName(platformId)));
        return;
    }
    if (listeners.onResult)
        listeners.onResult(ShareResult{platformId, address});
}

void ShareMenu::layoutSheet()
{
    // Rows round up: 4 buttons in 3 columns give 2 rows, so the sheet is 44 + 2×88 + 8 + 52 = 280
    // pixels tall, anchored to the bottom of the menu.
    const int rows = (int(m_buttons.size()) + kColumns - 1) / kColumns;
    const int sheetHeight = kTitleHeight + rows * kCellHeight + 8 + kCancelHeight;
    m_sheet->setGeometry(0, height() - sheetHeight, width(), sheetHeight);
    // Cells split the width evenly; at width 320 each cell is 106 pixels, and the 2 leftover
    // pixels stay empty on the right.
    const int cell = width() / kColumns;
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons.at(i)->setGeometry((i % kColumns) * cell, kTitleHeight + (i / kColumns) * kCellHeight, cell,
                                     kCellHeight);
    m_cancel->setGeometry(0, sheetHeight - kCancelHeight, width(), kCancelHeight);
    if (auto *title = m_sheet->findChild<QLabel *>(QStringLiteral("shareTitle")))
        title->setGeometry(0, 0, width(), kTitleHeight);
}

void ShareMenu::resizeEvent(QResizeEvent *)
{
    layoutSheet();
}

void ShareMenu::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Dims the window under the sheet with translucent black; the sheet paints its own background.
    p.fillRect(rect(), QColor(0, 0, 0, 100));
}

void ShareMenu::mouseReleaseEvent(QMouseEvent *event)
{
    // A tap on the dimmed area outside the sheet cancels.
    if (event->position().y() < m_sheet->y())
        cancel();
}

} // namespace platform
