/*
 * Runs the tax-office map screen. Callers add offices and then call addPointAnnotation, which
 * marks them on the map and shows the last one in the details panel as the route's end. The map,
 * search and route objects call back into this screen only while it is on screen, because
 * setDelegates links them on appearance and unlinks them on disappearance. Panel buttons drive the
 * start-point search, whose places fill the panel's list as header entries. A chosen start then
 * lets searchRoute send a transit, driving or walking search, whose result BsdtRouteSearch draws
 * on the map.
 */
#include "screens/offices/BsdtViewController.h"

#include "model/Session.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SystemLog.h"
#include "platform/ui/TextField.h"
#include "screens/offices/BsdtDetailsPanel.h"
#include "screens/offices/BsdtRouteViews.h"
#include "screens/offices/BsdtStartPointSearch.h"
#include "screens/offices/MapKitSetup.h"
#include "screens/offices/RouteAnnotation.h"
#include "base/DeviceInfo.h"

using namespace platform::mapkit;

namespace {
Coordinate coordinateOf(const TaxLocationObject &office)
{
    return {double(office.lat), double(office.lng)};
}
} // namespace

BsdtViewController::BsdtViewController(QObject *parent)
    : TavoViewController(parent)
    , m_startPointSearch(std::make_unique<BsdtStartPointSearch>())
    , m_routeSearch(std::make_unique<BsdtRouteSearch>())
{
    // Routes a tapped place entry back to the start-point search, which does the highlighting and
    // selection.
    connect(m_startPointSearch.get(), &BsdtStartPointSearch::entryClicked, this, &BsdtViewController::sectionClick);
}

BsdtViewController::~BsdtViewController() = default;

// Returns null when there is no session. Otherwise it reuses the screen stored in the session,
// making and storing a new one only when the stored one is missing or of another type.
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
    // The navigation bar is made opaque only when the system version parses as a number of at
    // least 7.0; an unparsable version leaves the bar alone.
    if (ok && version >= 7.0 && navigationController())
        navigationController()->navigationBar()->setTranslucent(false);

    view()->setStyleSheet(QStringLiteral("background-color:white;"));
    view()->setAutoFillBackground(true);
    setHeaderTitle(QStringLiteral("办 税 地 图"));

    // The map manager is started with the client's settings before the map view that fills the
    // screen is made.
    _mapManager = std::make_unique<MapManager>();
    _mapManager->start(clientMapKitSettings());

    const QSizeF screen = DeviceInfo::getScreenSize();
    _screenWidth = float(screen.width());
    _screenHeight = float(screen.height());

    _mapView = new MapView(QRect(0, 0, int(_screenWidth), int(_screenHeight)), view());
    _mapView->setStyleSheet(QString());
    _mapView->setZoomLevel(15);
    _mapView->setIsSelectedAnnotationViewFront(true);

    // Draws any offices added before the view was loaded; with none, nothing happens.
    addPointAnnotation();

    initBackButtonItem();
}

void BsdtViewController::viewWillAppear(bool)
{
    _mapView->viewWillAppear();
    setDelegates(true);
    // Each appearance starts with no found places and no chosen start.
    m_startPointSearch->reset();
}

void BsdtViewController::viewWillDisappear(bool)
{
    _mapView->viewWillDisappear();
    setDelegates(false);
}

// Links or unlinks every delegate at once, so callbacks stop while the screen is hidden. The
// panel's field is included only once the panel exists.
void BsdtViewController::setDelegates(bool on)
{
    _mapView->setDelegate(on ? this : nullptr);
    m_routeSearch->routeSearch()->setDelegate(on ? this : nullptr);
    m_startPointSearch->poiSearch()->setDelegate(on ? this : nullptr);
    if (m_detailsPanel && m_detailsPanel->locTextView())
        m_detailsPanel->locTextView()->setDelegate(on ? this : nullptr);
}

void BsdtViewController::detailsTaxLocationDialogInit()
{
    m_detailsPanel = std::make_unique<BsdtDetailsPanel>(view(), int(_screenWidth), int(_screenHeight));
    // The screen is on screen when the panel is first built (or will be): the field's
    // delegate follows the appearance.
    m_detailsPanel->locTextView()->setDelegate(_mapView && _mapView->delegate() ? this : nullptr);
    // The list's delegate and data source stay set for the panel's lifetime and are not switched
    // by setDelegates.
    platform::TableView *places = m_detailsPanel->placeList();
    places->setDelegate(this);
    places->setDataSource(this);
    m_startPointSearch->setPlaceList(places);
    connect(m_detailsPanel.get(), &BsdtDetailsPanel::queryClicked, this, &BsdtViewController::onQueryPoiSearch);
    connect(m_detailsPanel.get(), &BsdtDetailsPanel::transitClicked, this, &BsdtViewController::onClickTransitSearch);
    connect(m_detailsPanel.get(), &BsdtDetailsPanel::driveClicked, this, &BsdtViewController::onClickDriveSearch);
    connect(m_detailsPanel.get(), &BsdtDetailsPanel::walkClicked, this, &BsdtViewController::onClickWalkSearch);
}

QWidget *BsdtViewController::detailsView() const
{
    return m_detailsPanel ? m_detailsPanel->view() : nullptr;
}

void BsdtViewController::addTaxLocationObjectToArray(const TaxLocationPtr &office)
{
    if (office)
        _taxLocationObjectsArray.append(office);
}

// Clears the office list and removes every marker, route node and route line from the map.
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
    // Does nothing without offices or before the map view exists.
    if (_taxLocationObjectsArray.isEmpty() || !_mapView)
        return;
    for (int i = 0; i < _taxLocationObjectsArray.size(); ++i) {
        const TaxLocationObject &office = *_taxLocationObjectsArray.at(i);
        auto marker = std::make_shared<PointAnnotation>();
        marker->setCoordinate(coordinateOf(office));
        marker->setTitle(office.name);
        _mapView->addAnnotation(marker);
        // Only the first office centers the map. The panel and endCoor are overwritten for each
        // office, so the last one wins: for offices A then B, the map centers on A while the panel
        // and route end show B.
        if (i == 0) {
            const Coordinate current = _mapView->centerCoordinate();
            platform::systemLog(QString::asprintf("addPointAnnotation current lat:%f lng:%f", current.latitude,
                                                  current.longitude));
            _mapView->setCenterCoordinate(coordinateOf(office), true);
            platform::systemLog(QString::asprintf("addPointAnnotation change lat:%f lng:%f", double(office.lat),
                                                  double(office.lng)));
        }
        // The panel is built lazily on the first office drawn.
        if (!m_detailsPanel)
            detailsTaxLocationDialogInit();
        m_detailsPanel->showOffice(office);
        platform::systemLog(QStringLiteral("addPointAnnotation worktime:%1")
                                .arg(office.worktime.isNull() ? QStringLiteral("(null)") : office.worktime));
        endCoor = coordinateOf(office);
        // The panel stays hidden until a marker is selected.
        m_detailsPanel->setHidden(true);
    }
}

void BsdtViewController::didSelectAnnotationView(MapView *mapView, AnnotationView *view)
{
    // Raises the selected marker above its neighbours and reveals the details panel if it exists.
    view->raise();
    mapView->setNeedsDisplay();
    if (m_detailsPanel)
        m_detailsPanel->setHidden(false);
}

void BsdtViewController::didAddAnnotationViews(MapView *, const QList<AnnotationView *> &) {}

void BsdtViewController::showAlertMessage(const QString &message)
{
    // This screen is the alert's delegate.
    auto *alert = new platform::AlertView(QStringLiteral("错误提示:"), message, this, QStringLiteral("确定"), {});
    alert->show();
}

bool BsdtViewController::textFieldShouldReturn(platform::TextField *textField)
{
    // Only the Done key dismisses the keyboard; any return key is still accepted.
    if (textField->returnKeyType() == platform::ReturnKeyType::Done)
        textField->resignFirstResponder();
    return true;
}

QString BsdtViewController::getMyBundlePath1(const QString &fileName) const
{
    return BsdtRouteViews::bundleFile(fileName);
}

// Start-point search.

void BsdtViewController::onQueryPoiSearch(QPushButton *)
{
    // Without a panel or field the keyword is empty, so the user is shown the prompt to enter one.
    platform::TextField *field = m_detailsPanel ? m_detailsPanel->locTextView() : nullptr;
    const QString problem = m_startPointSearch->query(field ? field->text() : QString());
    if (!problem.isNull())
        showAlertMessage(problem);
}

void BsdtViewController::onGetPoiResult(PoiSearch *, const PoiResult &result, int errorCode)
{
    // Office markers and route nodes go; a drawn line stays.
    _mapView->removeAnnotations(_mapView->annotations());
    m_startPointSearch->takeResult(result, errorCode);
}

void BsdtViewController::sectionClick(QPushButton *sender)
{
    m_startPointSearch->choose(sender);
}

// Each found place is one header section, so the section count equals the place count.
int BsdtViewController::numberOfSectionsInTableView(platform::TableView *)
{
    return m_startPointSearch->placeCount();
}

int BsdtViewController::numberOfRowsInSection(platform::TableView *, int)
{
    return 0;
}

platform::TableViewCell *BsdtViewController::cellForRowAtIndexPath(platform::TableView *, const platform::IndexPath &)
{
    // The list has no rows.
    return new platform::TableViewCell(platform::TableViewCell::CellStyle::Default, QStringLiteral("Cell"));
}

qreal BsdtViewController::heightForHeaderInSection(platform::TableView *, int)
{
    return m_startPointSearch->entryHeight();
}

QWidget *BsdtViewController::viewForHeaderInSection(platform::TableView *, int section)
{
    // Each header entry spans the screen's width.
    return m_startPointSearch->makeEntry(section, int(_screenWidth));
}

const QList<TaxLocationPtr> &BsdtViewController::foundPlaces() const
{
    return m_startPointSearch->places();
}

Coordinate BsdtViewController::startCoordinate() const
{
    return m_startPointSearch->start();
}

bool BsdtViewController::isStartSelected() const
{
    return m_startPointSearch->isSelected();
}

// Routes.

void BsdtViewController::onClickTransitSearch(QPushButton *)
{
    searchRoute(BsdtRouteSearch::Kind::Transit);
}

void BsdtViewController::onClickDriveSearch(QPushButton *)
{
    searchRoute(BsdtRouteSearch::Kind::Driving);
}

void BsdtViewController::onClickWalkSearch(QPushButton *)
{
    searchRoute(BsdtRouteSearch::Kind::Walking);
}

void BsdtViewController::searchRoute(BsdtRouteSearch::Kind kind)
{
    // A route needs a start chosen from the found places; the end is the last office drawn.
    if (!m_startPointSearch->isSelected()) {
        showAlertMessage(QStringLiteral("请选择您想查询的起点位置"));
        return;
    }
    if (m_routeSearch->send(kind, m_startPointSearch->start(), endCoor)) {
        // The map shows once the search is on its way.
        if (m_detailsPanel)
            m_detailsPanel->setHidden(true);
    } else {
        showAlertMessage(QStringLiteral("检索路线，发送失败"));
    }
}

void BsdtViewController::onGetTransitRouteResult(RouteSearch *, const RouteResult &result, int errorCode)
{
    m_routeSearch->showResult(_mapView, BsdtRouteSearch::Kind::Transit, result, errorCode);
}

void BsdtViewController::onGetDrivingRouteResult(RouteSearch *, const RouteResult &result, int errorCode)
{
    m_routeSearch->showResult(_mapView, BsdtRouteSearch::Kind::Driving, result, errorCode);
}

void BsdtViewController::onGetWalkingRouteResult(RouteSearch *, const RouteResult &result, int errorCode)
{
    m_routeSearch->showResult(_mapView, BsdtRouteSearch::Kind::Walking, result, errorCode);
}

AnnotationView *BsdtViewController::viewForAnnotation(MapView *mapView, const AnnotationPtr &annotation)
{
    // Only route nodes get a custom view; any other annotation gets none from this screen.
    if (auto node = std::dynamic_pointer_cast<RouteAnnotation>(annotation))
        return getRouteAnnotationView(mapView, node);
    return nullptr;
}

AnnotationView *BsdtViewController::getRouteAnnotationView(MapView *mapView,
                                                           const std::shared_ptr<RouteAnnotation> &routeAnnotation)
{
    return BsdtRouteViews::nodeView(mapView, routeAnnotation);
}

std::shared_ptr<OverlayView> BsdtViewController::viewForOverlay(MapView *, const OverlayPtr &overlay)
{
    return BsdtRouteViews::lineView(overlay);
}
