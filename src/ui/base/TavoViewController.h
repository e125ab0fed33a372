#pragma once

#include "platform/ui/ViewController.h"

#include <QLabel>
#include <QPointer>
#include <QString>

// Base of the plain screens: title view, back item and the navigation bar's look.
class TavoViewController : public platform::ViewController
{
    Q_OBJECT
public:
    explicit TavoViewController(QObject *parent = nullptr);

    void initNavigationBar();
    void initBackButtonItem();
    void setHeaderTitle(const QString &title);
    QLabel *titleLabel() const { return m_titleLabel; }

protected:
    void viewDidLoad() override;

private:
    QPointer<QLabel> m_titleLabel;
};
