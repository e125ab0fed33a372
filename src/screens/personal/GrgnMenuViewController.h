#pragma once

#include "screens/personal/GrgnMxQueryViewController.h"

#include <QStringList>

// The personal-services menu ("grmenuform"): opens the personal pages with the login's
// values, shows the basic information from its user button, and keeps the criteria form's
// queries for the nested criteria roots.
class GrgnMenuViewController : public GrgnMxQueryViewController
{
    Q_OBJECT
public:
    explicit GrgnMenuViewController(QObject *parent = nullptr);

    bool initWithRoot(platform::FormRootPtr root) override;
    void initBackButtonItem() override;
    void backButtonClick();

    void queryUserInfo();
    platform::FormRootPtr createUserInfoRootElement(const QStringList &nameArray, const QStringList &valueArray);

    Q_INVOKABLE void grsbmxQuery(platform::FormElement *element);
    Q_INVOKABLE void grwsqkQuery(platform::FormElement *element) override;
    Q_INVOKABLE void zmkjqkQuery(platform::FormElement *element) override;
    Q_INVOKABLE void grcbxxQuery(platform::FormElement *element);
    Q_INVOKABLE void sbjfxxQuery(platform::FormElement *element);
    Q_INVOKABLE void yktxxQuery(platform::FormElement *element);
    Q_INVOKABLE void sbzmdyQuery(platform::FormElement *element);
    Q_INVOKABLE void yhwtdtQuery(platform::FormElement *element);

    void openUrlWithWebView(const QString &title, const QString &prex, const QString &url);

    // The basic-information root, once built.
    platform::FormRootPtr userInfoRoot() const { return _userInfoRoot; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void logout();

    platform::FormAppearancePtr _buttonAppearance;
    platform::FormRootPtr _userInfoRoot;
};
