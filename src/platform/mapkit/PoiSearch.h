#pragma once

#include "platform/mapkit/SearchTypes.h"

#include <QObject>

namespace platform::mapkit {

class PoiSearch;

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
    void setDelegate(PoiSearchDelegate *delegate) { m_delegate = delegate; }
    PoiSearchDelegate *delegate() const { return m_delegate; }

    // False when nothing could be sent: no service, no keyword or city, a bad page.
    bool poiSearchInCity(const CitySearchOption &option);

private:
    PoiSearchDelegate *m_delegate = nullptr;
};

} // namespace platform::mapkit
