#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <memory>

class QWidget;

namespace platform {

enum class WebViewNavigationType { LinkClicked, FormSubmitted, BackForward, Reload, FormResubmitted, Other };

// The web engine lives in a module of its own (engine/), loaded by WebEngineLoader when the
// first web view is made, so a run that shows no page never maps it. These interfaces are all
// the two sides share; the module calls nothing else of the platform.

// What one engine page asks and tells the web view that shows it.
class WebEngineClient
{
public:
    enum class LoadStatus { Started, Succeeded, Stopped, Failed };

    // Every navigation the page is about to make; false refuses it.
    virtual bool acceptNavigation(const QUrl &url, WebViewNavigationType type, bool isMainFrame) = 0;
    virtual void loadingChanged(const QUrl &url, LoadStatus status, const QString &error) = 0;
    // The one extra authority (a PEM file) pages may be served under; empty for none.
    virtual QString trustedCaFile() const = 0;
    virtual void certificateRefused(const QUrl &url, const QString &description) = 0;

protected:
    ~WebEngineClient() = default;
};

// One engine page and the widget that shows it (a child of the parent it was made with).
class WebEnginePage
{
public:
    virtual ~WebEnginePage() = default;

    virtual QWidget *widget() const = 0;
    // ignoreCache: neither the engine's cache nor one on the way may answer.
    virtual void load(const QUrl &url, bool ignoreCache) = 0;
    virtual void stop() = 0;
    virtual QUrl url() const = 0;
    virtual bool canGoBack() const = 0;
    virtual void goBack() = 0;
    // The callback may run after the page is gone; callers guard what it touches.
    virtual void runJavaScript(const QString &script, std::function<void(const QVariant &)> callback) = 0;
    virtual void setBackgroundColor(const QColor &color) = 0;
};

// The module's entry point, one per run. Its pages share one profile, off the record.
class WebEngine
{
public:
    virtual ~WebEngine() = default;

    virtual std::unique_ptr<WebEnginePage> createPage(WebEngineClient *client, QWidget *parent) = 0;
    // The user agent the engine reports before anyone changes it.
    virtual QString defaultUserAgent() const = 0;
    virtual QString userAgent() const = 0;
    virtual void setUserAgent(const QString &agent) = 0;
};

} // namespace platform

#define LQ_WEB_ENGINE_IID "lanqiao.platform.WebEngine/1"
Q_DECLARE_INTERFACE(platform::WebEngine, LQ_WEB_ENGINE_IID)
