#pragma once

#include "base/TAVOFormViewController.h"

// The settings screen "系统设置": one section of button rows whose actions call back into
// the home screen, which builds the root.
class XtszViewController : public TAVOFormViewController
{
    Q_OBJECT
public:
    explicit XtszViewController(QObject *parent = nullptr);

    bool initWithRoot(platform::FormRootPtr root) override;

protected:
    void viewDidLoad() override;
};
