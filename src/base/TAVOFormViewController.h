#pragma once

#include "platform/formkit/FormViewController.h"
#include "platform/hud/ProgressHUD.h"
#include "service/PmpMessages.h"
#include "base/RequestCycle.h"

#include <QLabel>
#include <QNetworkReply>
#include <QPointer>
#include <QString>
#include <QStringList>

class ServiceConnection;

// Base of the screens built with the form kit: the plain base's title, back item, request
// cycle, overlay, tips and alerts, with the reply gate (FormReplyGate) in front of the
// hand-over. It is the default delegate its screens give their entries.
class TAVOFormViewController : public platform::FormViewController,
                               public platform::HUDDelegate,
                               public platform::FormEntryDelegate,
                               public ServiceConnectionDelegate
{
    Q_OBJECT
public:
    explicit TAVOFormViewController(QObject *parent = nullptr);
    ~TAVOFormViewController() override;

    // The kit's initialiser, then the root gets a copy of its appearance (so later changes
    // touch this root only) with a clear grouped-table background. False: no screen.
    bool initWithRoot(platform::FormRootPtr root) override;

    void initNavigationBar();
    virtual void initBackButtonItem();
    void setHeaderTitle(const QString &title);
    QLabel *titleLabel() const { return m_titleLabel; }

    // Sends one business call; replies that pass the gate come back through handleResponseMessage.
    void sendDataToServer(const QString &funcId, const QString &params, const QString &values);
    virtual void handleResponseMessage(const PmpRequestMessage &request, const PmpResponsesMessage &response);

    // The plain base's error tip, in bold 14-point text.
    virtual void showErrorTipMessage(const QString &message);
    virtual void showAlertMessage(const QString &message);

    // The overlay of the latest request (or tip), or null.
    platform::ProgressHUD *HUD() const { return m_HUD; }
    void hudWasHidden(platform::ProgressHUD *hud) override;

    // The entry of the root with the key holds a text that the screen sends as typed in a
    // joined list: the screen becomes its delegate and it takes no list separator. A key
    // without an entry is skipped.
    void registerListEntry(const platform::FormRoot &root, const QString &key);
    // Entry delegate: refuses, whole, an edit that would bring the separator into such an entry.
    bool formEntryShouldChange(platform::FormEntryElement &entry, int position, int length,
                               const QString &replacement) override;

protected:
    void viewDidLoad() override;

    // Connection callbacks of the request cycle.
    void didReceiveResponse(ServiceConnection *connection) override;
    void didReceiveData(ServiceConnection *connection, const QByteArray &data) override;
    void connectionDidFinishLoading(ServiceConnection *connection) override;
    void didFailWithError(ServiceConnection *connection, QNetworkReply::NetworkError error) override;

private:
    QPointer<QLabel> m_titleLabel;
    QPointer<platform::ProgressHUD> m_HUD;
    QStringList m_listEntryKeys;
    RequestCycle m_cycle;
};
