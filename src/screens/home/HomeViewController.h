#pragma once

#include "ui/base/TavoViewController.h"

// The home screen, root of the navigation stack.
class HomeViewController : public TavoViewController
{
    Q_OBJECT
public:
    explicit HomeViewController(QObject *parent = nullptr);

protected:
    void viewWillAppear(bool animated) override;
};
