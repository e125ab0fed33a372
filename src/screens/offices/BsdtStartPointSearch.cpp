/*
 * Runs the keyword search for a route's start point and keeps the places it returns. query sends
 * the search, and the answer arrives later through takeResult, which replaces the places and
 * reloads the list set by setPlaceList. makeEntry builds one tappable entry per place. A tap is
 * announced through entryClicked, and the caller passes that button back to choose, which
 * highlights it and records that place as the start.
 */
#include "screens/offices/BsdtStartPointSearch.h"

#include "platform/ui/ButtonTitle.h"
#include "platform/ui/SystemLog.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewTags.h"

#include <QPushButton>

using namespace platform::mapkit;

namespace {
const QString kPlainEntryStyle = QStringLiteral("QPushButton{background-color:transparent;color:black;border:none;}");
const QString kChosenEntryStyle =
    QStringLiteral("QPushButton{background-color:rgb(66,139,202);color:black;border:none;}");
} // namespace

BsdtStartPointSearch::BsdtStartPointSearch()
    : _poisearch(new PoiSearch(this))
{
}

BsdtStartPointSearch::~BsdtStartPointSearch() = default;

// The option asks for the first page of up to 10 results in one fixed city. An empty keyword
// returns a prompt without sending. A null return means the search was sent, and callers test
// isNull rather than isEmpty.
QString BsdtStartPointSearch::query(const QString &keyword)
{
    CitySearchOption option;
    option.pageIndex = 0;
    option.pageCapacity = 10;
    option.city = QStringLiteral("岚桥");
    if (keyword.isEmpty())
        return QStringLiteral("请输入起点关键字");
    option.keyword = keyword;
    if (!_poisearch->poiSearchInCity(option)) {
        platform::systemLog(QStringLiteral("城市内检索发送失败"));
        return QStringLiteral("检索地点，发送失败");
    }
    platform::systemLog(QStringLiteral("城市内检索发送成功"));
    return QString();
}

void BsdtStartPointSearch::takeResult(const PoiResult &result, int errorCode)
{
    // Any new result clears the chosen start and the old places. An ambiguous keyword is only
    // logged, and every other error code leaves the list empty.
    _isSelectLoc = false;
    _dataParentArray.clear();
    if (errorCode == AmbiguousKeyword) {
        platform::systemLog(QStringLiteral("起始点有歧义"));
    } else if (errorCode == NoError) {
        for (const PoiInfo &info : result.poiInfoList) {
            auto place = std::make_shared<TaxLocationObject>();
            place->name = info.name;
            place->lat = float(info.pt.latitude);
            place->lng = float(info.pt.longitude);
            _dataParentArray.append(place);
            platform::systemLog(QString::asprintf("pt:%f %f name:", info.pt.latitude, info.pt.longitude) + info.name);
        }
    }
    if (_dataTableView)
        _dataTableView->reloadData();
}

void BsdtStartPointSearch::reset()
{
    _dataParentArray.clear();
    if (_dataTableView)
        _dataTableView->reloadData();
    _isSelectLoc = false;
}

QWidget *BsdtStartPointSearch::makeEntry(int index, int width)
{
    // The entry widget carries the plain index as its tag, and its button carries 100 plus the
    // index, so choose can find the buttons apart from the entries. Index 2 gives button tag 102.
    const QRect frame(0, 0, width, int(_tableHeaderHeight));
    auto *entry = new QWidget;
    entry->setGeometry(frame);
    entry->setAttribute(Qt::WA_TranslucentBackground);
    platform::setTag(entry, index);

    auto *button = new QPushButton(entry);
    button->setGeometry(frame);
    button->setFlat(true);
    button->setStyleSheet(kPlainEntryStyle);
    // value() yields a null pointer past the end, so an index with no place shows an empty title
    // instead of failing.
    platform::setPlainTitle(button, _dataParentArray.value(index) ? _dataParentArray.at(index)->name : QString());
    platform::setTag(button, _headerButtonAddTag + index);
    connect(button, &QPushButton::clicked, this, [this, button] { emit entryClicked(button); });
    return entry;
}

void BsdtStartPointSearch::choose(QPushButton *entry)
{
    // Finds every place's button by its tag and clears its highlight, so only the tapped entry
    // stays blue.
    for (int i = 0; i < _dataParentArray.size(); ++i) {
        if (auto *other = qobject_cast<QPushButton *>(platform::viewWithTag(_dataTableView, _headerButtonAddTag + i)))
            other->setStyleSheet(kPlainEntryStyle);
    }
    entry->setStyleSheet(kChosenEntryStyle);
    // Undoes the tag offset: tag 102 gives index 2. An out-of-range index keeps the highlight but
    // leaves the previous start and selection as they were.
    const int index = platform::tag(entry) - _headerButtonAddTag;
    if (index < 0 || index >= _dataParentArray.size())
        return;
    const TaxLocationObject &place = *_dataParentArray.at(index);
    startCoor = {double(place.lat), double(place.lng)};
    _isSelectLoc = true;
}
