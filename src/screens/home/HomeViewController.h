#pragma once

#include "platform/formkit/FormRoot.h"
#include "platform/ui/AlertView.h"
#include "platform/widgets/IntroView.h"
#include "screens/home/HomeRoutes.h"
#include "screens/home/HomeUpdateCheck.h"
#include "base/TavoViewController.h"

#include <QColor>
#include <QList>
#include <QStringList>

#include <cstdint>
#include <memory>

class HomeDestinations;
class HomeNoticeTicker;
class HomeServiceGrid;
class QLabel;
class QTimer;
namespace platform {
class GestureRecognizer;
} // namespace platform

// The home screen, root of the navigation stack: notice ticker, picture carousel, four tabs
// over a grid of eight service icons (32 services), a footer of four shortcuts, and the
// services around them (intro, update check, share, version). The ticker, the grid, the
// update check and the destinations of the tiles are objects the screen owns; the screen
// lays them out and dispatches the tiles' tags.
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
    int currentFuncTab() const;
    bool isAppStoreBuild() const { return isAppStore; }
    void setAppStoreBuild(bool appStore) { isAppStore = appStore; }
    QString downloadUrl() const { return m_updateCheck.downloadUrl(); }
    float splitPicViewHeight() const { return _splitPicViewHeight; }
    float funcViewHeight() const { return _funcViewHeight; }
    int noticeIndex() const;
    QList<QLabel *> noticeLabels() const;
    QTimer *showTimer() const;
    std::shared_ptr<platform::ViewController> fpcxViewController() const;
    std::shared_ptr<platform::ViewController> nsrxxViewController() const;
    std::shared_ptr<platform::ViewController> taxInfoListViewController() const;
    const HomeRoutes &routes() const;

    static constexpr int kUpdateOptionalTag = HomeUpdateCheck::kUpdateOptionalTag;
    static constexpr int kUpdateCompulsoryTag = HomeUpdateCheck::kUpdateCompulsoryTag;
    static constexpr int kUpToDateTag = HomeUpdateCheck::kUpToDateTag;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void showNavigationBar();
    void showAlert(const QString &title, const QString &message, const QString &cancel, const QStringList &others,
                   int tag);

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
    QColor _fontColor;
    std::int32_t _quickNavBarTag = 500;
    bool isAppStore = true;

    std::unique_ptr<HomeDestinations> m_destinations;
    std::unique_ptr<HomeNoticeTicker> m_ticker;
    std::unique_ptr<HomeServiceGrid> m_grid;
    HomeUpdateCheck m_updateCheck;
};
