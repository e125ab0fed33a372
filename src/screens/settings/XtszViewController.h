#pragma once

#include "platform/formkit/FormViewController.h"

#include <QLabel>
#include <QPointer>

// The settings screen "系统设置": one section of button rows whose actions call back into
// the home screen, which builds the root.
class XtszViewController : public platform::FormViewController
{
    Q_OBJECT
public:
    explicit XtszViewController(QObject *parent = nullptr);

    bool initWithRoot(platform::FormRootPtr root) override;
    void setHeaderTitle(const QString &title);
    QLabel *titleLabel() const { return m_titleLabel; }

protected:
    void viewDidLoad() override;

private:
    QPointer<QLabel> m_titleLabel;
};
