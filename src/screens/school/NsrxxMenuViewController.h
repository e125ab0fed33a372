#pragma once

#include "base/TAVOFormViewController.h"

#include <QString>

#include <memory>

struct NsrxxLoginInfo;

// The taxpayer school's menu on "nsrxxmenuform": the school's pages, the student login and
// registration, and, behind the user button, the student's information with its logout.
// The school's list replies come back here and are shown as result screens
// (NsrxxResultRoot).
class NsrxxMenuViewController : public TAVOFormViewController
{
    Q_OBJECT
public:
    explicit NsrxxMenuViewController(QObject *parent = nullptr);

    bool initWithRoot(platform::FormRootPtr root) override;

    void initBackButtonItem() override;
    void backButtonClick();

    // Form actions named by the menu's rows.
    Q_INVOKABLE void xxjsQuery(platform::FormElement *element);
    Q_INVOKABLE void kcggQuery(platform::FormElement *element);
    Q_INVOKABLE void pxkjQuery(platform::FormElement *element);
    Q_INVOKABLE void pxspQuery(platform::FormElement *element);
    Q_INVOKABLE void xydlQuery(platform::FormElement *element);
    Q_INVOKABLE void xyzcQuery(platform::FormElement *element);
    Q_INVOKABLE void wdkcQuery(platform::FormElement *element);

    void openUrlWithWebView(const QString &title, const QString &prex, const QString &url);
    // The user button: the student's information, or the not-logged-in notice.
    void queryUserInfo();

    void handleResponseMessage(const PmpRequestMessage &request, const PmpResponsesMessage &response) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    static std::shared_ptr<NsrxxLoginInfo> heldLogin();
    void installUserButton();
    void logout();
    void courseDetailQuery(const QString &kcBm);
    void coursewareDetailQuery(const QString &kjBm);
    void enrolQuery(const QString &kcBm);
    void send(const QString &funcId, const QStringList &names, const QStringList &values);
};
