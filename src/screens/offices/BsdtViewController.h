#pragma once

#include "model/TaxLocationObject.h"
#include "platform/mapkit/MapManager.h"
#include "platform/mapkit/MapView.h"
#include "platform/mapkit/PoiSearch.h"
#include "platform/mapkit/RouteSearch.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "base/TavoViewController.h"
#include "screens/offices/BsdtRouteSearch.h"

#include <QList>
#include <QPointer>

#include <memory>

class BsdtDetailsPanel;
class BsdtStartPointSearch;
class QPushButton;
class RouteAnnotation;

// The tax-office map: office markers, the details panel of the office shown last, the
// start-point search and the routes from the chosen start to that office. One instance per
// run, held by the session. The panel, the start-point search and the routes are objects of
// their own; the screen is the delegate of the kit's objects and hands their calls on.
class BsdtViewController : public TavoViewController,
                           public platform::AlertViewDelegate,
                           public platform::mapkit::MapViewDelegate,
                           public platform::mapkit::PoiSearchDelegate,
                           public platform::mapkit::RouteSearchDelegate,
                           public platform::TableViewDataSource,
                           public platform::TableViewDelegate
{
    Q_OBJECT
public:
    explicit BsdtViewController(QObject *parent = nullptr);
    ~BsdtViewController() override;

    // The session's map screen; made and stored there by the first caller.
    static std::shared_ptr<BsdtViewController> shared();

    void addTaxLocationObjectToArray(const TaxLocationPtr &office);
    void removeAllPoinitAnnotations();
    void addPointAnnotation();

    // An alert titled "错误提示:" with one button; the screen handles no button.
    void showAlertMessage(const QString &message) override;
    bool textFieldShouldReturn(platform::TextField *textField) override;
    // The file's path inside the map kit's resource bundle, or empty.
    QString getMyBundlePath1(const QString &fileName) const;

    // Panel buttons.
    void onQueryPoiSearch(QPushButton *sender);
    void onClickTransitSearch(QPushButton *sender);
    void onClickDriveSearch(QPushButton *sender);
    void onClickWalkSearch(QPushButton *sender);
    // A found place's entry.
    void sectionClick(QPushButton *sender);

    // Map view.
    void didSelectAnnotationView(platform::mapkit::MapView *mapView, platform::mapkit::AnnotationView *view) override;
    void didAddAnnotationViews(platform::mapkit::MapView *mapView,
                               const QList<platform::mapkit::AnnotationView *> &views) override;
    platform::mapkit::AnnotationView *viewForAnnotation(platform::mapkit::MapView *mapView,
                                                        const platform::mapkit::AnnotationPtr &annotation) override;
    platform::mapkit::AnnotationView *getRouteAnnotationView(platform::mapkit::MapView *mapView,
                                                             const std::shared_ptr<RouteAnnotation> &routeAnnotation);
    std::shared_ptr<platform::mapkit::OverlayView> viewForOverlay(platform::mapkit::MapView *mapView,
                                                                  const platform::mapkit::OverlayPtr &overlay) override;

    // Searches.
    void onGetPoiResult(platform::mapkit::PoiSearch *search, const platform::mapkit::PoiResult &result,
                        int errorCode) override;
    void onGetTransitRouteResult(platform::mapkit::RouteSearch *search, const platform::mapkit::RouteResult &result,
                                 int errorCode) override;
    void onGetDrivingRouteResult(platform::mapkit::RouteSearch *search, const platform::mapkit::RouteResult &result,
                                 int errorCode) override;
    void onGetWalkingRouteResult(platform::mapkit::RouteSearch *search, const platform::mapkit::RouteResult &result,
                                 int errorCode) override;

    // Found-place list: one header entry per place, no rows.
    int numberOfSectionsInTableView(platform::TableView *tableView) override;
    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForHeaderInSection(platform::TableView *tableView, int section) override;
    QWidget *viewForHeaderInSection(platform::TableView *tableView, int section) override;

    // Read by tests and by the screens that show offices.
    platform::mapkit::MapView *mapView() const { return _mapView; }
    QWidget *detailsView() const;
    const QList<TaxLocationPtr> &taxLocationObjects() const { return _taxLocationObjectsArray; }
    const QList<TaxLocationPtr> &foundPlaces() const;
    platform::mapkit::Coordinate startCoordinate() const;
    platform::mapkit::Coordinate endCoordinate() const { return endCoor; }
    bool isStartSelected() const;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void detailsTaxLocationDialogInit();
    void searchRoute(BsdtRouteSearch::Kind kind);
    void setDelegates(bool on);

    std::unique_ptr<platform::mapkit::MapManager> _mapManager;
    QPointer<platform::mapkit::MapView> _mapView;
    QList<TaxLocationPtr> _taxLocationObjectsArray;
    float _screenWidth = 0;
    float _screenHeight = 0;
    std::unique_ptr<BsdtDetailsPanel> m_detailsPanel;
    std::unique_ptr<BsdtStartPointSearch> m_startPointSearch;
    std::unique_ptr<BsdtRouteSearch> m_routeSearch;
    platform::mapkit::Coordinate endCoor;
};
