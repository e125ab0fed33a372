#pragma once

#include "ui/base/TavoViewController.h"

// Stands in for a screen that is not part of this build yet: it shows its title, so that
// every way out of the home screen still leads somewhere.
class PendingScreen : public TavoViewController
{
    Q_OBJECT
public:
    PendingScreen(const QString &screenName, const QString &title, QObject *parent = nullptr);

    QString screenName() const { return m_screenName; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    QString m_screenName;
    QString m_headerTitle;
};
