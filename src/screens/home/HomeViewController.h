#pragma once

#include "platform/formkit/FormRoot.h"
#include "platform/ui/AlertView.h"
#include "platform/widgets/IntroView.h"
#include "screens/home/HomeRoutes.h"
#include "base/TavoViewController.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <cstdint>
#include <memory>

class QLabel;
namespace platform {
class GestureRecognizer;
class ImageView;
class WebView;
} // namespace platform

// The home screen, root of the navigation stack: notice ticker, picture carousel, four tabs
// over a grid of eight service icons (32 services), a footer of four shortcuts, and the
// services around them (intro, update check, share, version). Its members are split by
// concern over HomeLayout.cpp, HomeDispatch.cpp, HomeNotices.cpp, HomeIntro.cpp,
// HomeUpdateCheck.cpp and HomeShare.cpp.
class HomeViewController : public TavoViewController,
                           public platform::AlertViewDelegate,
                           public platform::IntroViewDelegate
{
    Q_OBJECT
public:
    // Loads the remote configuration and feeds (synchronously) through the routes.
    explicit HomeViewController(HomeRoutes routes = HomeRoutes::standard(), QObject *parent = nullptr);
    ~HomeViewController() override;

    void initScreenPara();

    // Builders; each adds its container to the parent and returns it.
    QWidget *createNoticeView(QWidget *parent);
    void createScrollPicView(QWidget *parent);
    QWidget *createFuncTabView(QWidget *parent);
    QWidget *createFuncView(QWidget *parent);
    QWidget *createFooterView(QWidget *parent);
    QWidget *createView(const QRect &frame, const QColor &color, QWidget *parent);

    void imageTabFuncViewDelegateAddGestureRecognizer(QWidget *view, std::int32_t tag);
    void imageViewDelegateAddGestureRecognizer(QWidget *view, std::int32_t tag);
    void funcViewSwipeDelegateAddGestureRecognizer(QWidget *view);

    void onClickTabFuncImageView(platform::GestureRecognizer *recognizer);
    void changeFuncItems(std::int32_t tab);
    void handleSwipeFrom(platform::GestureRecognizer *recognizer);
    void onClickImageView(platform::GestureRecognizer *recognizer);
    // Runs the action of a tile or footer tag.
    void dispatchTag(int tag);

    void openUrlWithWebView(const QString &title, const QString &prex, const QString &url);
    // The settings screen (fourth footer picture), on a root built here.
    void openSettings();
    platform::FormRootPtr createSettingsRoot();

    // Notice ticker.
    void handleMaxShowTimer();
    void onClickNoticeView(platform::GestureRecognizer *recognizer);

    // Update check, share and version information.
    void onCheckVersion(bool silent);
    void onShowShareMenuButtonClicked();
    void showVersionInfo();
    void clickedButtonAtIndex(platform::AlertView *alertView, int buttonIndex) override;

    // State the tests and the settings screen read.
    int currentFuncTab() const { return _currentFuncTab; }
    bool isAppStoreBuild() const { return isAppStore; }
    void setAppStoreBuild(bool appStore) { isAppStore = appStore; }
    QString downloadUrl() const { return download_url; }
    float splitPicViewHeight() const { return _splitPicViewHeight; }
    float funcViewHeight() const { return _funcViewHeight; }
    int noticeIndex() const { return _noticeIndex; }
    QList<QLabel *> noticeLabels() const;
    QTimer *showTimer() const { return _showTimer; }
    std::shared_ptr<platform::ViewController> fpcxViewController() const { return _fpcxvc; }
    std::shared_ptr<platform::ViewController> nsrxxViewController() const { return _nsrxxvc; }
    std::shared_ptr<platform::ViewController> taxInfoListViewController() const { return _taxinfolistvc; }
    const HomeRoutes &routes() const { return m_routes; }

    static constexpr int kUpdateOptionalTag = 10000;
    static constexpr int kUpdateCompulsoryTag = 10001;
    static constexpr int kUpToDateTag = 10002;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void showNavigationBar();
    void showFirstLaunchIntro();
    platform::AlertView *showAlert(const QString &title, const QString &message, const QString &cancel,
                                   const QStringList &others, int tag);

    HomeRoutes m_routes;

    float _statusBarHeight = 20;
    float _screenWidth = 0;
    float _screenHeight = 0;
    float _headerViewHeight = 0;
    float _splitPicViewHeight = 0;
    float _noticeViewHeight = 20;
    float _funcTabViewHeight = 50;
    float _funcViewHeight = 0;
    float _footerViewHeight = 45;
    QString _primaryColorHex;
    QString _grayColorHex;
    QString _blueColorHex;
    QString _greenColorHex;
    QString _yellowColorHex;
    QString _redColorHex;
    QStringList _funcFirstColorArray;
    QStringList _funcSecondColorArray;
    QColor _fontColor;
    std::shared_ptr<platform::ViewController> _fpcxvc;
    std::shared_ptr<platform::ViewController> _nsrxxvc;
    std::shared_ptr<platform::ViewController> _taxinfolistvc;
    QList<platform::ImageView *> _mainTabFuncImageViewArray;
    QList<platform::ImageView *> _mainFuncImageViewsArray;
    QList<QImage> _mainFuncImageArray;
    QList<QLabel *> _mainFuncTextViewArray;
    QStringList _mainFuncNameArray;
    std::int32_t _mainFuncNavBarTag = 300;
    std::int32_t _mainFuncTag = 400;
    std::int32_t _mainFuncTextTag = 600;
    std::int32_t _quickNavBarTag = 500;
    std::int32_t _currentFuncTab = 0;
    QPointer<QTimer> _showTimer;
    std::int32_t _noticeIndex = 0;
    QList<QPointer<QLabel>> _noticeLableArray;
    QString download_url;
    bool isAppStore = true;
    // Made on the first call; only ever used to start phone calls.
    QPointer<platform::WebView> _callWebview;
};
