/*
 * Places one control per numbered row on a view. Each control is as wide as the screen minus 20
 * points, with a 10-point left margin. Row xh (counted from 1) starts at y = 40·(xh−1). Labels and
 * text fields fill the 40-point row, while buttons are 30 points tall and start 5 points into it.
 * Each control is parented to the view, shown and returned.
 */
#include "base/TavoCommonLayoutUtils.h"

#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/widgets/ButtonStyle.h"
#include "base/DeviceInfo.h"

#include <QLabel>
#include <QPushButton>

namespace {
constexpr int kRowHeight = 40;

int rowWidth()
{
    // Read on every call, so a change of screen size affects only controls made afterwards. For
    // example, a 320-wide screen gives 300.
    return int(DeviceInfo::getScreenSize().width()) - 20;
}
} // namespace

QLabel *TavoCommonLayoutUtils::addUILabel(QWidget *view, const QString &title, int xh)
{
    auto *label = new platform::Label(title, view);
    label->setGeometry(10, kRowHeight * xh - kRowHeight, rowWidth(), kRowHeight);
    label->show();
    return label;
}

platform::TextField *TavoCommonLayoutUtils::addUITextFiled(QWidget *view, const QString &placeholder, int xh)
{
    auto *field = new platform::TextField(view);
    field->setGeometry(10, kRowHeight * xh - kRowHeight, rowWidth(), kRowHeight);
    field->setPlaceholder(placeholder);
    field->setBorderStyle(platform::TextBorderStyle::RoundedRect);
    field->setClearsOnBeginEditing(true);
    field->setReturnKeyType(platform::ReturnKeyType::Done);
    field->show();
    return field;
}

QPushButton *TavoCommonLayoutUtils::addUIButton(QWidget *view, const QString &text, int xh)
{
    auto *button = new QPushButton(text, view);
    // For example, xh = 2 gives y = 80 − 35 = 45, so the button spans 45–75 inside the row 40–80,
    // with 5 points free above and below.
    button->setGeometry(10, kRowHeight * xh - 35, rowWidth(), 30);
    platform::applyPrimaryButtonStyle(button);
    button->show();
    return button;
}
