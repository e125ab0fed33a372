#pragma once

#include "platform/ui/TextField.h"

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// Labels, text fields and buttons in 40-point rows counted from 1.
class TavoCommonLayoutUtils
{
public:
    static QLabel *addUILabel(QWidget *view, const QString &title, int xh);
    static platform::TextField *addUITextFiled(QWidget *view, const QString &placeholder, int xh);
    static QPushButton *addUIButton(QWidget *view, const QString &text, int xh);
};
