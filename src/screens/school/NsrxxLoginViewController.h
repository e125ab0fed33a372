#pragma once

#include "base/TAVOFormViewController.h"

#include <QString>

// The taxpayer school's student login on "nsrxxloginform". A successful login fills (or
// updates) the run's school login record and goes back one screen.
class NsrxxLoginViewController : public TAVOFormViewController
{
    Q_OBJECT
public:
    explicit NsrxxLoginViewController(QObject *parent = nullptr);

    bool initWithRoot(platform::FormRootPtr root) override;

    void initBackButtonItem() override;
    void backButtonClick();

    // Form actions named by the definition.
    Q_INVOKABLE void onLogin(platform::FormElement *element);
    Q_INVOKABLE void onForgetPassword(platform::FormElement *element);

    void openUrlWithWebView(const QString &title, const QString &prex, const QString &url);

    void handleResponseMessage(const PmpRequestMessage &request, const PmpResponsesMessage &response) override;

protected:
    void viewWillAppear(bool animated) override;
};
