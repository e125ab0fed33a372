#pragma once

#include "platform/mapkit/SearchTypes.h"
#include "platform/ui/DelegateRef.h"

#include <QObject>
#include <QUrlQuery>

namespace platform::mapkit {

class PoiSearch;

// The query of a place search as the map service receives it.
QUrlQuery placeSearchQuery(const CitySearchOption &option);

class PoiSearchDelegate
{
public:
    virtual ~PoiSearchDelegate() = default;
    virtual void onGetPoiResult(PoiSearch *search, const PoiResult &result, int errorCode) = 0;
};

// Keyword search for places in a city. Results arrive on the main thread; a result that
// arrives while no delegate is set is dropped.
class PoiSearch : public QObject
{
    Q_OBJECT
public:
    explicit PoiSearch(QObject *parent = nullptr);
    void setDelegate(PoiSearchDelegate *delegate) { m_delegate.reset(delegate); }
    PoiSearchDelegate *delegate() const { return m_delegate.get(); }

    // False when nothing could be sent: no service, no keyword or city, a bad page.
    bool poiSearchInCity(const CitySearchOption &option);

private:
    platform::DelegateRef<PoiSearchDelegate> m_delegate;
};

} // namespace platform::mapkit
