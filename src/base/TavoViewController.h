#pragma once

#include "platform/hud/ProgressHUD.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "service/PmpMessages.h"
#include "base/RequestCycle.h"
#include "base/TextFiledObject.h"

#include <QLabel>
#include <QList>
#include <QNetworkReply>
#include <QPointer>
#include <QString>

#include <memory>

class ServiceConnection;

// Base of the plain screens: title view, back item, the navigation bar's look, the
// request cycle with its overlay, error tips and alerts, and checks over registered fields.
// Screens that answer alerts add platform::AlertViewDelegate themselves; the base's alerts
// then report to them too.
class TavoViewController : public platform::ViewController,
                           public platform::HUDDelegate,
                           public platform::TextFieldDelegate,
                           public ServiceConnectionDelegate
{
    Q_OBJECT
public:
    explicit TavoViewController(QObject *parent = nullptr);
    ~TavoViewController() override;

    void initNavigationBar();
    virtual void initBackButtonItem();
    void setHeaderTitle(const QString &title);
    QLabel *titleLabel() const { return m_titleLabel; }

    // Sends one business call; the reply comes back through handleResponseMessage.
    void sendDataToServer(const QString &funcId, const QString &params, const QString &values);
    // Called once per finished request with both messages decoded; the base does nothing.
    virtual void handleResponseMessage(const PmpRequestMessage &request, const PmpResponsesMessage &response);

    virtual void showErrorTipMessage(const QString &message);
    virtual void showAlertMessage(const QString &message);
    // True when every visible registered field holds some text; otherwise alerts.
    bool validateInputLength();

    QList<TextFiledObject> &_inputObjectsArray() { return m_inputObjectsArray; }
    void set_inputObjectsArray(const QList<TextFiledObject> &objects) { m_inputObjectsArray = objects; }

    // The overlay of the latest request (or tip), or null.
    platform::ProgressHUD *HUD() const { return m_HUD; }

    // Text-field delegate: the edit limit (length, and no list separator in a registered field)
    // and the return key.
    bool shouldChangeCharactersInRange(platform::TextField *textField, int location, int length,
                                       const QString &replacement) override;
    bool textFieldShouldReturn(platform::TextField *textField) override;
    // Overlay delegate.
    void hudWasHidden(platform::ProgressHUD *hud) override;

    // The tip shown when a reply's bytes are not a response message.
    static QString undecodableReplyMessage();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Connection callbacks of the request cycle.
    void didReceiveResponse(ServiceConnection *connection) override;
    void didReceiveData(ServiceConnection *connection, const QByteArray &data) override;
    void connectionDidFinishLoading(ServiceConnection *connection) override;
    void didFailWithError(ServiceConnection *connection, QNetworkReply::NetworkError error) override;

private:

    QPointer<QLabel> m_titleLabel;
    QPointer<platform::ProgressHUD> m_HUD;
    QList<TextFiledObject> m_inputObjectsArray;
    RequestCycle m_cycle;
};
