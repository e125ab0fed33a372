/*
 * Builds one section header of the invoice result table as a translucent widget whose single child
 * label covers it exactly, with the line's title as its text.
 */
#include "screens/invoice/FpcxResultHeaderView.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "model/ColorUtils.h"

#include <QLabel>

FpcxResultHeaderView::FpcxResultHeaderView(const TableHeaderObject &line, int width, int height, QWidget *parent)
    : QWidget(parent)
    , m_label(new platform::Label(this))
{
    setObjectName(QStringLiteral("fpcxResultLine"));
    setGeometry(0, 0, width, height);
    setAttribute(Qt::WA_TranslucentBackground);

    m_label->setGeometry(0, 0, width, height);
    // Auto-fill paints the palette's Window colour, set to white below, so the label is opaque
    // while its parent stays clear.
    m_label->setAutoFillBackground(true);
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::Window, Qt::white);
    if (!line.color.isNull())
        palette.setColor(QPalette::WindowText, colorWithHexString(line.color));
    m_label->setPalette(palette);
    m_label->setFont(platform::fontWithName(QStringLiteral("Helvetica"), 14));
    m_label->setText(line.title);
}
