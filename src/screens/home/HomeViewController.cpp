#include "screens/home/HomeViewController.h"

#include "platform/ui/NavigationController.h"
#include "platform/widgets/ImageView.h"
#include "service/Constants.h"
#include "base/DeviceInfo.h"

#include <QLabel>

HomeViewController::HomeViewController(HomeRoutes routes, QObject *parent)
    : TavoViewController(parent), m_routes(std::move(routes))
{
    if (m_routes.loadConfiguration)
        m_routes.loadConfiguration(kAppConfigUrl);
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
    _funcViewHeight = _screenHeight - _statusBarHeight - _headerViewHeight - _splitPicViewHeight - _noticeViewHeight
        - _funcTabViewHeight - 45;

    _primaryColorHex = QStringLiteral("428bca");
    _grayColorHex = QStringLiteral("e9e9e9");
    _blueColorHex = QStringLiteral("0091ff");
    _greenColorHex = QStringLiteral("10cb3c");
    _yellowColorHex = QStringLiteral("ffa500");
    _redColorHex = QStringLiteral("ff5534");
    _funcFirstColorArray = {_blueColorHex, _greenColorHex, _yellowColorHex, _redColorHex};
    _funcSecondColorArray = {_redColorHex, _yellowColorHex, _greenColorHex, _blueColorHex};
    _fontColor = Qt::white;
    _mainFuncNameArray = {
        QStringLiteral("地税微博"), QStringLiteral("地税微信"), QStringLiteral("服务电话"), QStringLiteral("办税大厅"),
        QStringLiteral("通知公告"), QStringLiteral("地税动态"), QStringLiteral("在线咨询"), QStringLiteral("局长信箱"),
        QStringLiteral("办税指南"), QStringLiteral("最新文件"), QStringLiteral("规范文件"), QStringLiteral("优惠政策"),
        QStringLiteral("全站搜索"), QStringLiteral("基本税法"), QStringLiteral("社保法规"), QStringLiteral("税种介绍"),
        QStringLiteral("发票查询"), QStringLiteral("纳税信用查询"), QStringLiteral("社保缴费查询"), QStringLiteral("社保证明"),
        QStringLiteral("企业服务"), QStringLiteral("个人服务"), QStringLiteral("专家预约"), QStringLiteral("纳税人学堂"),
        QStringLiteral("办税日历"), QStringLiteral("办税地图"), QStringLiteral("个税计算"), QStringLiteral("社保计算"),
        QStringLiteral("车船税计算"), QStringLiteral("契税计算"), QStringLiteral("私房出租计算"), QStringLiteral("常用电话"),
    };

    _mainTabFuncImageViewArray.clear();
    _mainFuncImageViewsArray.clear();
    _mainFuncImageArray.clear();
    _mainFuncTextViewArray.clear();
    _mainFuncNavBarTag = 300;
    _mainFuncTag = 400;
    _mainFuncTextTag = 600;
    _quickNavBarTag = 500;
    _currentFuncTab = 0;
    isAppStore = true;
}

void HomeViewController::viewDidLoad()
{
    TavoViewController::viewDidLoad();
    QWidget *v = view();
    v->setStyleSheet(QStringLiteral("background-color:white;"));
    createNoticeView(v);
    createScrollPicView(v);
    createFuncTabView(v);
    createFuncView(v);
    createFooterView(v);

    _fpcxvc = m_routes.invoiceQuery ? m_routes.invoiceQuery() : nullptr;
    _taxinfolistvc = m_routes.taxOfficeList ? m_routes.taxOfficeList() : nullptr;

    initNavigationBar();
    setHeaderTitle(QStringLiteral("岚 桥 地 税"));
    if (platform::NavigationController *nav = navigationController())
        nav->setNavigationBarHidden(true, false);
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
    showFirstLaunchIntro();
}

void HomeViewController::viewWillDisappear(bool)
{
}

void HomeViewController::showNavigationBar()
{
    if (platform::NavigationController *nav = navigationController())
        nav->setNavigationBarHidden(false, false);
}

QList<QLabel *> HomeViewController::noticeLabels() const
{
    QList<QLabel *> labels;
    for (const auto &l : _noticeLableArray) {
        if (l)
            labels.append(l);
    }
    return labels;
}
