/*
 * Wraps one EnginePage in a QWebEngineView and forwards the platform's page calls to that engine
 * page. It translates the engine's loadingChanged reports into WebEngineClient load statuses. The
 * view is a child of the given parent widget, while the page is owned here through m_page. For
 * that reason the destructor has to detach and delete them in a set order.
 */
#include "platform/web/engine/EngineView.h"

#include "platform/web/engine/EnginePage.h"

#include <QWebEngineHistory>
#include <QWebEngineHttpRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineView>

namespace platform {

EngineView::EngineView(QWebEngineProfile *profile, WebEngineClient *client, QWidget *parent)
    : m_client(client)
    , m_page(std::make_unique<EnginePage>(profile, client))
{
    m_view = new QWebEngineView(parent);
    m_view->setPage(m_page.get());
    connect(m_page.get(), &QWebEnginePage::loadingChanged, this, &EngineView::onLoadingChanged);
}

EngineView::~EngineView()
{
    // Cleared first so a loadingChanged or a navigation query raised during teardown reaches no
    // client; onLoadingChanged returns early on null.
    m_client = nullptr;
    m_page->setClient(nullptr);
    // The page must go before the view that shows it.
    if (m_view)
        m_view->setPage(nullptr);
    m_page.reset();
    // m_view is a QPointer: if the parent widget already deleted the view it reads null here, and
    // deleting null does nothing.
    delete m_view;
}

QWidget *EngineView::widget() const
{
    return m_view;
}

void EngineView::load(const QUrl &url, bool ignoreCache)
{
    // The request object is used rather than a plain URL so that headers can be attached to this
    // one load.
    QWebEngineHttpRequest request(url);
    if (ignoreCache) {
        // The engine's cache honours these on the request itself.
        request.setHeader(QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-cache"));
        request.setHeader(QByteArrayLiteral("Pragma"), QByteArrayLiteral("no-cache"));
    }
    m_page->load(request);
}

void EngineView::stop()
{
    m_page->triggerAction(QWebEnginePage::Stop);
}

QUrl EngineView::url() const
{
    return m_page->url();
}

bool EngineView::canGoBack() const
{
    return m_page->history()->canGoBack();
}

void EngineView::goBack()
{
    m_page->triggerAction(QWebEnginePage::Back);
}

void EngineView::runJavaScript(const QString &script, std::function<void(const QVariant &)> callback)
{
    // An empty std::function is not passed on; the overload without a callback is used instead.
    if (callback)
        m_page->runJavaScript(script, std::move(callback));
    else
        m_page->runJavaScript(script);
}

void EngineView::setBackgroundColor(const QColor &color)
{
    m_page->setBackgroundColor(color);
}

void EngineView::onLoadingChanged(const QWebEngineLoadingInfo &info)
{
    if (!m_client)
        return;
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        m_client->loadingChanged(info.url(), WebEngineClient::LoadStatus::Started, QString());
        break;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        m_client->loadingChanged(info.url(), WebEngineClient::LoadStatus::Succeeded, QString());
        break;
    // Only Stopped and Failed carry the engine's error text; Started and Succeeded send an empty
    // string.
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        m_client->loadingChanged(info.url(), WebEngineClient::LoadStatus::Stopped, info.errorString());
        break;
    case QWebEngineLoadingInfo::LoadFailedStatus:
        m_client->loadingChanged(info.url(), WebEngineClient::LoadStatus::Failed, info.errorString());
        break;
    }
}

} // namespace platform
