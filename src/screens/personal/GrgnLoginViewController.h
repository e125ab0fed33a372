#pragma once

#include "platform/formkit/FormElements.h"
#include "base/TAVOFormViewController.h"

// The personal-services login form ("grloginform"): remembers the last user id, shows it
// masked, sends "zrr_login" with the password's upper-case MD5 and on success fills the run's
// login record and shows the personal menu.
class GrgnLoginViewController : public TAVOFormViewController
{
    Q_OBJECT
public:
    explicit GrgnLoginViewController(QObject *parent = nullptr);

    bool initWithRoot(platform::FormRootPtr root) override;
    void initBackButtonItem() override;
    void backButtonClick();

    Q_INVOKABLE void onLogin(platform::FormElement *element);
    Q_INVOKABLE void onForgetPassword(platform::FormElement *element);
    void openUrlWithWebView(const QString &title, const QString &prex, const QString &url);

    void handleResponseMessage(const PmpRequestMessage &request, const PmpResponsesMessage &response) override;

    // The tip for a login reply that passed the gate but holds no usable login.
    static QString incompleteReplyMessage();

protected:
    void viewWillAppear(bool animated) override;
};
