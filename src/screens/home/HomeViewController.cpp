/*
 * Controls the home screen. It stacks the notice ticker, picture carousel, tab bar, service grid
 * and footer from the top down, and routes taps on tiles and footer pictures to web pages, kept
 * screens or settings. The constructor loads the configuration and fixes the strip heights.
 * viewDidLoad then lays out the strips in order, lets the grid and ticker fill their own strips,
 * and makes the kept screens. Tile and footer taps both end in dispatchTag, and update alerts come
 * back through clickedButtonAtIndex.
 */
#include "screens/home/HomeViewController.h"

#include "model/ColorUtils.h"
#include "platform/ui/Bundle.h"
#include "platform/ui/Gestures.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewTags.h"
#include "platform/widgets/ColorView.h"
#include "platform/widgets/ImageCarousel.h"
#include "platform/widgets/ImageView.h"
#include "platform/widgets/LazyImage.h"
#include "screens/home/HomeDestinations.h"
#include "screens/home/HomeIntro.h"
#include "screens/home/HomeNoticeTicker.h"
#include "screens/home/HomeServiceGrid.h"
#include "screens/home/HomeSettings.h"
#include "screens/home/HomeShare.h"
#include "screens/settings/XtszViewController.h"
#include "service/ClientSettings.h"
#include "service/Constants.h"
#include "base/DeviceInfo.h"

#include <QLabel>

namespace {
QRect frame(float x, float y, float w, float h)
{
    return QRectF(x, y, w, h).toRect();
}
} // namespace

// The update check reads through the routes' fetcher and shows its alerts through showAlert, so
// those alerts carry this screen as their delegate.
HomeViewController::HomeViewController(HomeRoutes routes, QObject *parent)
    : TavoViewController(parent)
    , m_destinations(std::make_unique<HomeDestinations>(std::move(routes)))
    , m_ticker(std::make_unique<HomeNoticeTicker>())
    , m_grid(std::make_unique<HomeServiceGrid>())
    , m_updateCheck(m_destinations->routes().fetchText,
                    [this](const QString &title, const QString &message, const QString &cancel,
                           const QStringList &others, int tag) { showAlert(title, message, cancel, others, tag); })
{
    connect(m_ticker.get(), &HomeNoticeTicker::noticeTapped, this, &HomeViewController::onClickNoticeView);
    connect(m_grid.get(), &HomeServiceGrid::tileTapped, this, &HomeViewController::onClickImageView);
    // The configuration is loaded synchronously, and only when a loader is set, before any strip
    // height is fixed.
    if (m_destinations->routes().loadConfiguration)
        m_destinations->routes().loadConfiguration(kAppConfigUrl);
    initScreenPara();
}

HomeViewController::~HomeViewController() = default;

void HomeViewController::initScreenPara()
{
    const QSizeF screen = DeviceInfo::getScreenSize();
    _screenWidth = float(screen.width());
    _screenHeight = float(screen.height());
    _statusBarHeight = 20;
    _headerViewHeight = 0;
    // Carousel height by resolution class: 80 for 1, 160 for 2, and 200 for any other.
    switch (DeviceInfo::currentResolution()) {
    case 1:
        _splitPicViewHeight = 80;
        break;
    case 2:
        _splitPicViewHeight = 160;
        break;
    default:
        _splitPicViewHeight = 200;
        break;
    }
    _noticeViewHeight = 20;
    _funcTabViewHeight = 50;
    _footerViewHeight = 45;
    // The grid takes whatever the other strips leave, with 45 held for the footer: a 568-high
    // screen of class 2 gives 568 - 20 - 0 - 160 - 20 - 50 - 45 = 273.
    _funcViewHeight = _screenHeight - _statusBarHeight - _headerViewHeight - _splitPicViewHeight - _noticeViewHeight
        - _funcTabViewHeight - 45;

    // The grid keeps the service names and the colours of its squares.
    _primaryColorHex = QStringLiteral("428bca");
    _grayColorHex = QStringLiteral("e9e9e9");
    _fontColor = Qt::white;
    _quickNavBarTag = 500;
    // With this value the settings form leaves out the update row, and the update check is told it
    // runs as a store build.
    isAppStore = true;
}

void HomeViewController::viewDidLoad()
{
    TavoViewController::viewDidLoad();
    QWidget *v = view();
    // Palettes, not style sheets: a style sheet here would style every widget of the screen.
    platform::setBackgroundColor(v, Qt::white);
    // The strips are created top to bottom, and each one reads the heights set by initScreenPara.
    createNoticeView(v);
    createScrollPicView(v);
    createFuncTabView(v);
    createFuncView(v);
    createFooterView(v);

    // The kept screens are made after the layout, once for each load of the view.
    m_destinations->makeKeptScreens();

    initNavigationBar();
    setHeaderTitle(QStringLiteral("岚 桥 地 税"));
    if (platform::NavigationController *nav = navigationController())
        nav->setNavigationBarHidden(true, false);
    // The feed is read synchronously, so the load waits for it.
    onCheckVersion(true);
}

void HomeViewController::viewWillAppear(bool)
{
    // Every return to the home screen hides the bar again; the base is not called.
    if (platform::NavigationController *nav = navigationController())
        nav->setNavigationBarHidden(true, false);
}

void HomeViewController::viewDidAppear(bool)
{
    HomeIntro::showOnce(view(), this);
}

void HomeViewController::viewWillDisappear(bool)
{
}

void HomeViewController::showNavigationBar()
{
    if (platform::NavigationController *nav = navigationController())
        nav->setNavigationBarHidden(false, false);
}

// Layout.

QWidget *HomeViewController::createView(const QRect &rect, const QColor &color, QWidget *parent)
{
    auto *v = new QWidget(parent);
    v->setGeometry(rect);
    platform::setBackgroundColor(v, color);
    return v;
}

QWidget *HomeViewController::createNoticeView(QWidget *parent)
{
    // The ticker sits just under the 20-point status bar, because the header height is 0.
    QWidget *bar = createView(frame(0, _statusBarHeight + _headerViewHeight, _screenWidth, _noticeViewHeight),
                              Qt::transparent, parent);
    bar->setObjectName(QStringLiteral("homeNoticeBar"));
    m_ticker->fill(bar, _screenWidth, _noticeViewHeight);
    return bar;
}

void HomeViewController::createScrollPicView(QWidget *parent)
{
    // Each strip starts where the strips above it end: with class 2 the carousel spans y 40 to 200
    // and the tab bar 200 to 250.
    const float y = _statusBarHeight + _headerViewHeight + _noticeViewHeight;
    auto *carousel = new platform::ImageCarousel(frame(0, y, _screenWidth, _splitPicViewHeight), parent);
    carousel->setObjectName(QStringLiteral("homeCarousel"));
    carousel->setImages({platform::LazyImage::fromBundle(QStringLiteral("images/index_pic_1.jpg")),
                         platform::LazyImage::fromBundle(QStringLiteral("images/index_pic_2.jpg")),
                         platform::LazyImage::fromBundle(QStringLiteral("images/index_pic_3.jpg"))});
}

QWidget *HomeViewController::createFuncTabView(QWidget *parent)
{
    const float y = _statusBarHeight + _headerViewHeight + _noticeViewHeight + _splitPicViewHeight;
    QWidget *bar = createView(frame(0, y, _screenWidth, _funcTabViewHeight), Qt::transparent, parent);
    bar->setObjectName(QStringLiteral("homeTabBar"));
    m_grid->fillTabBar(bar, _screenWidth, _funcTabViewHeight);
    return bar;
}

QWidget *HomeViewController::createFuncView(QWidget *parent)
{
    const float y = _statusBarHeight + _headerViewHeight + _noticeViewHeight + _splitPicViewHeight + _funcTabViewHeight;
    QWidget *grid = createView(frame(0, y, _screenWidth, _funcViewHeight), Qt::white, parent);
    grid->setObjectName(QStringLiteral("homeGrid"));
    m_grid->fillGrid(grid, _screenWidth);
    return grid;
}

QWidget *HomeViewController::createFooterView(QWidget *parent)
{
    QWidget *footer = createView(frame(0, _screenHeight - _footerViewHeight, _screenWidth, _footerViewHeight),
                                 colorWithHexString(_grayColorHex), parent);
    footer->setObjectName(QStringLiteral("homeFooter"));
    const auto picture = [](int i) { return QStringLiteral("images/index_bottom_%1.png").arg(i); };
    // Widths follow the first picture's aspect ratio; without it the four share the row.
    const QSizeF first = platform::pointSize(picture(1));
    // A 60×45 first picture gives f = 60 and, on a 320-wide screen, gap = (320 - 240) / 3 ≈ 26.7,
    // which places the pictures at 0, 86.7, 173.3 and 260, so the last one ends at the right edge.
    const float f = first.height() > 0 ? float(_footerViewHeight * first.width() / first.height()) : _screenWidth / 4;
    const float gap = (_screenWidth - 4 * f) / 3;
    for (int i = 1; i <= 4; ++i) {
        auto *view = new platform::ImageView(platform::LazyImage::fromBundle(picture(i)), footer);
        view->setGeometry(frame((f + gap) * (i - 1), 0, f, _footerViewHeight));
        // Footer pictures get tags 501–504 and go through the same dispatch as the tiles.
        imageViewDelegateAddGestureRecognizer(view, _quickNavBarTag + i);
    }
    return footer;
}

// Tabs and grid: the grid's own.

void HomeViewController::imageTabFuncViewDelegateAddGestureRecognizer(QWidget *v, std::int32_t tag)
{
    m_grid->addTabTap(v, tag);
}

void HomeViewController::imageViewDelegateAddGestureRecognizer(QWidget *v, std::int32_t tag)
{
    // Unlike the grid's tiles, these connect straight to this screen's handler, without passing
    // through tileTapped.
    connect(HomeServiceGrid::makeTappable(v, tag, true), &platform::GestureRecognizer::recognized, this,
            &HomeViewController::onClickImageView);
}

void HomeViewController::funcViewSwipeDelegateAddGestureRecognizer(QWidget *v)
{
    m_grid->addSwipes(v);
}

void HomeViewController::onClickTabFuncImageView(platform::GestureRecognizer *recognizer)
{
    m_grid->onClickTabFuncImageView(recognizer);
}

void HomeViewController::changeFuncItems(std::int32_t t)
{
    m_grid->changeFuncItems(t);
}

void HomeViewController::handleSwipeFrom(platform::GestureRecognizer *recognizer)
{
    m_grid->handleSwipeFrom(recognizer);
}

int HomeViewController::currentFuncTab() const
{
    return m_grid->currentFuncTab();
}

// Dispatch of the tiles and footer pictures.

void HomeViewController::onClickImageView(platform::GestureRecognizer *recognizer)
{
    dispatchTag(platform::tag(recognizer->view()));
}

void HomeViewController::dispatchTag(int tag)
{
    platform::NavigationController *nav = navigationController();
    // A tag with a page path opens that page on the server and takes precedence over every case
    // below.
    const QString path = HomeDestinations::pagePath(tag);
    if (!path.isNull()) {
        // The caption of the tile titles the page.
        openUrlWithWebView(m_grid->nameForTag(tag), kServerBaseUrl, path);
        return;
    }
    switch (tag) {
    case 401:
        // An empty prefix makes the address from the settings the full address.
        openUrlWithWebView(QStringLiteral("地税微博"), QString(), ClientSettings::shared().microblogUrl);
        break;
    case 402:
        m_destinations->openMessagingAccount();
        break;
    case 403:
        m_destinations->callHotline(view());
        break;
    case 421:
        showNavigationBar();
        // Tile 421 shows the bar before pushing, while footer 501 pushes the same screen and then
        // shows the bar.
        m_destinations->pushInvoiceQuery(nav);
        break;
    case 425:
        showAlert(QString(), QStringLiteral("功能尚末开发完成，敬请期待"), QStringLiteral("确定"), {}, 0);
        break;
    case 426:
        showNavigationBar();
        m_destinations->pushPersonalServices(nav);
        break;
    case 428:
        showNavigationBar();
        m_destinations->pushSchoolMenu(nav);
        break;
    case 432:
        // The office list shows the bar itself as it comes into view.
        m_destinations->pushTaxOfficeList(nav);
        break;
    case 501:
        m_destinations->pushInvoiceQuery(nav);
        showNavigationBar();
        break;
    case 502:
        m_destinations->pushTaxOfficeList(nav);
        showNavigationBar();
        break;
    case 503:
        openUrlWithWebView(QStringLiteral("全站搜索"), kServerBaseUrl, QStringLiteral("/search/list.html"));
        break;
    case 504:
        openSettings();
        break;
    // Any other tag without a page path does nothing.
    default:
        break;
    }
}

void HomeViewController::openUrlWithWebView(const QString &title, const QString &prex, const QString &url)
{
    showNavigationBar();
    // A non-empty prefix is joined with no separator, so kServerBaseUrl with "/about/yjfk.html"
    // gives the feedback page's address.
    const QString address = prex.isEmpty() ? url : prex + url;
    m_destinations->openWebPage(navigationController(), title, address);
}

std::shared_ptr<platform::ViewController> HomeViewController::fpcxViewController() const
{
    return m_destinations->invoiceQuery();
}

std::shared_ptr<platform::ViewController> HomeViewController::nsrxxViewController() const
{
    return m_destinations->schoolMenu();
}

std::shared_ptr<platform::ViewController> HomeViewController::taxInfoListViewController() const
{
    return m_destinations->taxOfficeList();
}

const HomeRoutes &HomeViewController::routes() const
{
    return m_destinations->routes();
}

// Settings.

platform::FormRootPtr HomeViewController::createSettingsRoot()
{
    // shared_from_this needs this screen to be owned by a shared pointer; the form receives only a
    // weak reference. The update row appears only for builds that are not store builds.
    return HomeSettings::makeRoot(std::static_pointer_cast<HomeViewController>(shared_from_this()), !isAppStore);
}

void HomeViewController::openSettings()
{
    showNavigationBar();
    auto screen = std::make_shared<XtszViewController>();
    // Nothing is pushed when the form refuses its root or when there is no navigation controller;
    // the push is not animated.
    if (!screen->initWithRoot(createSettingsRoot()))
        return;
    if (platform::NavigationController *nav = navigationController())
        nav->pushViewController(screen, false);
}

// Notice ticker.

void HomeViewController::handleMaxShowTimer()
{
    m_ticker->handleMaxShowTimer();
}

void HomeViewController::onClickNoticeView(platform::GestureRecognizer *recognizer)
{
    // Every address the ticker maps to the tag opens in turn, and a tag with no addresses opens
    // nothing.
    for (const QString &address : HomeNoticeTicker::addressesForTag(platform::tag(recognizer->view())))
        openUrlWithWebView(QStringLiteral("通知栏"), QLatin1String(""), address);
}

int HomeViewController::noticeIndex() const
{
    return m_ticker->noticeIndex();
}

QList<QLabel *> HomeViewController::noticeLabels() const
{
    return m_ticker->labels();
}

QTimer *HomeViewController::showTimer() const
{
    return m_ticker->showTimer();
}

// Update check, share, version and alerts.

void HomeViewController::onCheckVersion(bool silent)
{
    m_updateCheck.check(silent, isAppStore);
}

void HomeViewController::clickedButtonAtIndex(platform::AlertView *alertView, int buttonIndex)
{
    // A missing alert counts as tag 0, which matches neither offer tag, so the tap does nothing.
    m_updateCheck.alertButtonTapped(alertView ? alertView->tag() : 0, buttonIndex);
}

void HomeViewController::onShowShareMenuButtonClicked()
{
    HomeShare::showShareMenu();
}

void HomeViewController::showVersionInfo()
{
    showAlert(QStringLiteral("版本信息"),
              QStringLiteral("%1 版本号:%2").arg(platform::Bundle::displayName(), platform::Bundle::shortVersion()),
              QStringLiteral("确定"), {}, 0);
}

void HomeViewController::showAlert(const QString &title, const QString &message, const QString &cancel,
                                   const QStringList &others, int tag)
{
    // The home screen is the delegate of every alert it shows.
    auto *alert = new platform::AlertView(title, message, this, cancel, others);
    // Only non-zero tags are set; of these, alertButtonTapped acts only on the two offer tags, so
    // the up-to-date alert's buttons open nothing.
    if (tag != 0)
        alert->setTag(tag);
    alert->show();
}
