/*
 * Builds full-width form rows on a view: labels, text fields and buttons placed by a 1-based row
 * number xh on a 40-pixel grid, 10 pixels in from the left and as wide as the screen less 20. Each
 * widget is shown at once.
 */
#include "ui/base/TavoCommonLayoutUtils.h"

#include "platform/widgets/ButtonStyle.h"
#include "ui/base/DeviceInfo.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr int kRowHeight = 40;

int rowWidth()
{
    return int(DeviceInfo::getScreenSize().width()) - 20;
}
} // namespace

QLabel *TavoCommonLayoutUtils::addUILabel(QWidget *view, const QString &title, int xh)
{
    auto *label = new QLabel(title, view);
    // Row xh starts at y 40*(xh-1): row 1 at 0, row 3 at 80.
    label->setGeometry(10, kRowHeight * xh - kRowHeight, rowWidth(), kRowHeight);
    label->show();
    return label;
}

QLineEdit *TavoCommonLayoutUtils::addUITextFiled(QWidget *view, const QString &placeholder, int xh)
{
    auto *field = new QLineEdit(view);
    field->setGeometry(10, kRowHeight * xh - kRowHeight, rowWidth(), kRowHeight);
    field->setPlaceholderText(placeholder);
    field->setStyleSheet(QStringLiteral("QLineEdit{border:1px solid #c8c8c8;border-radius:6px;padding:0 6px;}"));
    field->setProperty("clearsOnBeginEditing", true);
    field->setProperty("returnKeyType", QStringLiteral("Done"));
    field->show();
    return field;
}

QPushButton *TavoCommonLayoutUtils::addUIButton(QWidget *view, const QString &text, int xh)
{
    auto *button = new QPushButton(text, view);
    // A button is 30 high with its top 35 above the row's end: row 2 gives y 45 to 75, inside the
    // 40 to 80 band.
    button->setGeometry(10, kRowHeight * xh - 35, rowWidth(), 30);
    platform::applyPrimaryButtonStyle(button);
    button->show();
    return button;
}
