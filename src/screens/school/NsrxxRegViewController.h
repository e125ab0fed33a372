#pragma once

#include "base/TAVOFormViewController.h"

#include <QString>

// The taxpayer school's student registration on "nsrxxregform": an SMS code is requested
// for the mobile number, and the registration goes out once the typed code matches it.
class NsrxxRegViewController : public TAVOFormViewController
{
    Q_OBJECT
public:
    explicit NsrxxRegViewController(QObject *parent = nullptr);

    bool initWithRoot(platform::FormRootPtr root) override;

    void initBackButtonItem() override;
    void backButtonClick();

    // Form actions named by the definition.
    Q_INVOKABLE void sendJym(platform::FormElement *element);
    Q_INVOKABLE void sendReg(platform::FormElement *element);

    void handleResponseMessage(const PmpRequestMessage &request, const PmpResponsesMessage &response) override;

private:
    void smsCodeReceived(const PmpResponsesMessage &response);
    void registrationAnswered(const PmpResponsesMessage &response);

    // The code and message id of the last SMS-code reply with rows; absent until one came.
    QString _jym;
    QString _dxid;
};
