#pragma once

#include "platform/web/WebEngine.h"

#include <QPointer>

#include <memory>

class QWebEngineLoadingInfo;
class QWebEngineProfile;
class QWebEngineView;

namespace platform {

class EnginePage;

// One page of the engine shown in a QWebEngineView, reporting to its client.
class EngineView : public QObject, public WebEnginePage
{
    Q_OBJECT
public:
    EngineView(QWebEngineProfile *profile, WebEngineClient *client, QWidget *parent);
    ~EngineView() override;

    QWidget *widget() const override;
    void load(const QUrl &url, bool ignoreCache) override;
    void stop() override;
    QUrl url() const override;
    bool canGoBack() const override;
    void goBack() override;
    void runJavaScript(const QString &script, std::function<void(const QVariant &)> callback) override;
    void setBackgroundColor(const QColor &color) override;

private:
    void onLoadingChanged(const QWebEngineLoadingInfo &info);

    WebEngineClient *m_client;
    std::unique_ptr<EnginePage> m_page;
    QPointer<QWebEngineView> m_view;   // a child of the parent widget
};

} // namespace platform
