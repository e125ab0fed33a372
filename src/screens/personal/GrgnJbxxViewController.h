#pragma once

#include "base/TAVOFormViewController.h"

// The personal basic-information screen: the login's labelled values and a logout button
// (its root is built by the personal menu).
class GrgnJbxxViewController : public TAVOFormViewController
{
    Q_OBJECT
public:
    explicit GrgnJbxxViewController(QObject *parent = nullptr);

    bool initWithRoot(platform::FormRootPtr root) override;
    void initBackButtonItem() override;
    void backButtonClick();

protected:
    void viewDidLoad() override;
};
