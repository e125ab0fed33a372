#pragma once

#include "model/TaxLocationObject.h"
#include "platform/mapkit/PoiSearch.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QPushButton>

class QWidget;
namespace platform {
class TableView;
}

// The start-point search of the map screen: the keyword search in the city, the places found
// (shown as the entries of the panel's list) and the one chosen as the start of the routes.
class BsdtStartPointSearch : public QObject
{
    Q_OBJECT
public:
    BsdtStartPointSearch();
    ~BsdtStartPointSearch() override;

    platform::mapkit::PoiSearch *poiSearch() const { return _poisearch; }
    // The list that shows the places; reloaded whenever they change.
    void setPlaceList(platform::TableView *list) { _dataTableView = list; }

    // Sends the search; the alert to show when it is not sent, else a null text.
    QString query(const QString &keyword);
    // No start chosen; the places of the result (none unless the code is 0), list reloaded.
    void takeResult(const platform::mapkit::PoiResult &result, int errorCode);
    // No places and no start chosen.
    void reset();

    int placeCount() const { return int(_dataParentArray.size()); }
    qreal entryHeight() const { return _tableHeaderHeight; }
    // A new entry for the place at `index`, `width` points wide; a tap announces its button.
    QWidget *makeEntry(int index, int width);
    // Highlights the entry alone and takes its place as the start.
    void choose(QPushButton *entry);

    const QList<TaxLocationPtr> &places() const { return _dataParentArray; }
    bool isSelected() const { return _isSelectLoc; }
    platform::mapkit::Coordinate start() const { return startCoor; }

signals:
    void entryClicked(QPushButton *entry);

private:
    QPointer<platform::mapkit::PoiSearch> _poisearch;
    QPointer<platform::TableView> _dataTableView;
    float _tableHeaderHeight = 20;
    QList<TaxLocationPtr> _dataParentArray;
    int _headerButtonAddTag = 100;
    platform::mapkit::Coordinate startCoor;
    bool _isSelectLoc = false;
};
