#include "screens/offices/BsdtViewController.h"

#include "model/Session.h"
#include "platform/mapkit/MapKitBundle.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SystemLog.h"
#include "platform/ui/TextField.h"
#include "screens/offices/MapKitSetup.h"
#include "base/DeviceInfo.h"

#include <QDir>
#include <QLabel>

using namespace platform::mapkit;

namespace {
Coordinate coordinateOf(const TaxLocationObject &office)
{
    return {double(office.lat), double(office.lng)};
}
} // namespace

BsdtViewController::BsdtViewController(QObject *parent)
    : TavoViewController(parent)
{
}

BsdtViewController::~BsdtViewController() = default;

std::shared_ptr<BsdtViewController> BsdtViewController::shared()
{
    Session *session = Session::current();
    if (!session)
        return nullptr;
    auto map = std::dynamic_pointer_cast<BsdtViewController>(session->bsdt());
    if (!map) {
        map = std::make_shared<BsdtViewController>();
        session->setBsdt(map);
    }
    return map;
}

void BsdtViewController::viewDidLoad()
{
    TavoViewController::viewDidLoad();
    bool ok = false;
    const double version = platform::Screen::systemVersion().toDouble(&ok);
    if (ok && version >= 7.0 && navigationController())
        navigationController()->navigationBar()->setTranslucent(false);

    view()->setStyleSheet(QStringLiteral("background-color:white;"));
    view()->setAutoFillBackground(true);
    setHeaderTitle(QStringLiteral("办 税 地 图"));

    _mapManager = std::make_unique<MapManager>();
    _mapManager->start(clientMapKitSettings());

    const QSizeF screen = DeviceInfo::getScreenSize();
    _screenWidth = float(screen.width());
    _screenHeight = float(screen.height());

    _mapView = new MapView(QRect(0, 0, int(_screenWidth), int(_screenHeight)), view());
    _mapView->setStyleSheet(QString());
    _mapView->setZoomLevel(15);
    _mapView->setIsSelectedAnnotationViewFront(true);

    _routesearch = new RouteSearch(this);
    _poisearch = new PoiSearch(this);

    addPointAnnotation();

    _tableHeaderHeight = 20;
    _dataParentArray.clear();
    _headerButtonAddTag = 100;

    initBackButtonItem();
}

void BsdtViewController::viewWillAppear(bool)
{
    _mapView->viewWillAppear();
    setDelegates(true);
    _dataParentArray.clear();
    if (_dataTableView)
        _dataTableView->reloadData();
    _isSelectLoc = false;
}

void BsdtViewController::viewWillDisappear(bool)
{
    _mapView->viewWillDisappear();
    setDelegates(false);
}

void BsdtViewController::setDelegates(bool on)
{
    _mapView->setDelegate(on ? this : nullptr);
    _routesearch->setDelegate(on ? this : nullptr);
    _poisearch->setDelegate(on ? this : nullptr);
    if (_locTextView)
        _locTextView->setDelegate(on ? this : nullptr);
}

void BsdtViewController::addTaxLocationObjectToArray(const TaxLocationPtr &office)
{
    if (office)
        _taxLocationObjectsArray.append(office);
}

void BsdtViewController::removeAllPoinitAnnotations()
{
    if (_mapView)
        _mapView->removeAnnotations(QList<AnnotationPtr>(_mapView->annotations()));
    _taxLocationObjectsArray.clear();
    if (_mapView)
        _mapView->removeOverlays(_mapView->overlays());
}

void BsdtViewController::addPointAnnotation()
{
    if (_taxLocationObjectsArray.isEmpty() || !_mapView)
        return;
    for (int i = 0; i < _taxLocationObjectsArray.size(); ++i) {
        const TaxLocationObject &office = *_taxLocationObjectsArray.at(i);
        auto marker = std::make_shared<PointAnnotation>();
        marker->setCoordinate(coordinateOf(office));
        marker->setTitle(office.name);
        _mapView->addAnnotation(marker);
        if (i == 0) {
            const Coordinate current = _mapView->centerCoordinate();
            platform::systemLog(QString::asprintf("addPointAnnotation current lat:%f lng:%f", current.latitude,
                                                  current.longitude));
            _mapView->setCenterCoordinate(coordinateOf(office), true);
            platform::systemLog(QString::asprintf("addPointAnnotation change lat:%f lng:%f", double(office.lat),
                                                  double(office.lng)));
        }
        if (!_detailsView)
            detailsTaxLocationDialogInit();
        // A missing address or telephone shows as nothing after its label.
        _titleLable->setText(office.name);
        _addressLable->setText(QStringLiteral("地址:") + office.addr);
        _telphoneLable->setText(QStringLiteral("联系电话:") + office.tel);
        platform::systemLog(QStringLiteral("addPointAnnotation worktime:%1")
                                .arg(office.worktime.isNull() ? QStringLiteral("(null)") : office.worktime));
        if (!office.worktime.isNull())
            _worktimeLable->setText(QStringLiteral("工作时间:") + office.worktime);
        endCoor = coordinateOf(office);
        _detailsView->setHidden(true);
    }
}

void BsdtViewController::didSelectAnnotationView(MapView *mapView, AnnotationView *view)
{
    view->raise();
    mapView->setNeedsDisplay();
    if (_detailsView)
        _detailsView->setHidden(false);
}

void BsdtViewController::didAddAnnotationViews(MapView *, const QList<AnnotationView *> &) {}

void BsdtViewController::showAlertMessage(const QString &message)
{
    auto *alert = new platform::AlertView(QStringLiteral("错误提示:"), message, this, QStringLiteral("确定"), {});
    alert->show();
}

bool BsdtViewController::textFieldShouldReturn(platform::TextField *textField)
{
    if (textField->returnKeyType() == platform::ReturnKeyType::Done)
        textField->resignFirstResponder();
    return true;
}

QString BsdtViewController::getMyBundlePath1(const QString &fileName) const
{
    const QString bundle = mapKitBundlePath();
    if (bundle.isEmpty() || fileName.isEmpty())
        return QString();
    return QDir(bundle).filePath(fileName);
}
