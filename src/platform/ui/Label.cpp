/*
 * Draws a label as plain text and, when its single line is wider than the room inside the contents
 * rect and margins, cuts it at the right with an ellipsis. elides() decides whether to cut,
 * shownText() produces the cut text, and paintEvent() draws that text in place of QLabel's own
 * drawing. minimumSizeHint() lets a layout narrow the label to the width of the ellipsis alone.
 */
#include "platform/ui/Label.h"

#include <QPainter>
#include <QStyle>

namespace platform {

Label::Label(QWidget *parent) : QLabel(parent)
{
    // Both constructors pass through here, so text handed to a Label is drawn as characters unless
    // a caller later asks for Qt::RichText.
    setTextFormat(Qt::PlainText);
}

Label::Label(const QString &text, QWidget *parent) : Label(parent)
{
    setText(text);
}

bool Label::elides() const
{
    if (wordWrap() || textFormat() == Qt::RichText || (textFormat() == Qt::AutoText && Qt::mightBeRichText(text())))
        return false;
    // The room is the contents width less one margin on each side. For example, a contents rect
    // 100 wide with margin 5 leaves 90, so a text 95 wide elides and a text 90 wide does not.
    return fontMetrics().horizontalAdvance(text()) > contentsRect().width() - 2 * margin();
}

QString Label::shownText() const
{
    if (!elides())
        return text();
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width() - 2 * margin());
}

QSize Label::minimumSizeHint() const
{
    // A layout may narrow an eliding label down to its ellipsis.
    QSize hint = QLabel::minimumSizeHint();
    if (!text().isEmpty() && !wordWrap() && textFormat() != Qt::RichText)
        hint.setWidth(qMin(hint.width(), fontMetrics().horizontalAdvance(QStringLiteral("…")) + 2 * margin()
                                             + contentsMargins().left() + contentsMargins().right()));
    return hint;
}

void Label::paintEvent(QPaintEvent *event)
{
    if (!elides()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&painter, area, int(QStyle::visualAlignment(layoutDirection(), alignment())), palette(),
                          isEnabled(), shownText(), foregroundRole());
}

} // namespace platform
