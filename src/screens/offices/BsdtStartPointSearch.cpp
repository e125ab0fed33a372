// The start-point search of the map screen: keyword search in the city, the found-place
// list and the choice of a start.
#include "screens/offices/BsdtViewController.h"

#include "platform/ui/SystemLog.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewTags.h"

#include <QPushButton>

using namespace platform::mapkit;

namespace {
const QString kPlainEntryStyle = QStringLiteral("QPushButton{background-color:transparent;color:black;border:none;}");
const QString kChosenEntryStyle =
    QStringLiteral("QPushButton{background-color:rgb(66,139,202);color:black;border:none;}");
} // namespace

void BsdtViewController::onQueryPoiSearch(QPushButton *)
{
    CitySearchOption option;
    option.pageIndex = 0;
    option.pageCapacity = 10;
    option.city = QStringLiteral("岚桥");
    const QString keyword = _locTextView ? _locTextView->text() : QString();
    if (keyword.isEmpty()) {
        showAlertMessage(QStringLiteral("请输入起点关键字"));
        return;
    }
    option.keyword = keyword;
    if (_poisearch->poiSearchInCity(option)) {
        platform::systemLog(QStringLiteral("城市内检索发送成功"));
    } else {
        showAlertMessage(QStringLiteral("检索地点，发送失败"));
        platform::systemLog(QStringLiteral("城市内检索发送失败"));
    }
}

void BsdtViewController::onGetPoiResult(PoiSearch *, const PoiResult &result, int errorCode)
{
    _isSelectLoc = false;
    _mapView->removeAnnotations(_mapView->annotations());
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
    _dataTableView->reloadData();
}

int BsdtViewController::numberOfSectionsInTableView(platform::TableView *)
{
    return int(_dataParentArray.size());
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
    return _tableHeaderHeight;
}

QWidget *BsdtViewController::viewForHeaderInSection(platform::TableView *, int section)
{
    const QRect frame(0, 0, int(_screenWidth), int(_tableHeaderHeight));
    auto *entry = new QWidget;
    entry->setGeometry(frame);
    entry->setAttribute(Qt::WA_TranslucentBackground);
    platform::setTag(entry, section);

    auto *button = new QPushButton(entry);
    button->setGeometry(frame);
    button->setFlat(true);
    button->setStyleSheet(kPlainEntryStyle);
    button->setText(_dataParentArray.value(section) ? _dataParentArray.at(section)->name : QString());
    platform::setTag(button, _headerButtonAddTag + section);
    connect(button, &QPushButton::clicked, this, [this, button] { sectionClick(button); });
    return entry;
}

void BsdtViewController::sectionClick(QPushButton *sender)
{
    for (int i = 0; i < _dataParentArray.size(); ++i) {
        if (auto *entry = qobject_cast<QPushButton *>(platform::viewWithTag(_dataTableView, _headerButtonAddTag + i)))
            entry->setStyleSheet(kPlainEntryStyle);
    }
    sender->setStyleSheet(kChosenEntryStyle);
    const int index = platform::tag(sender) - _headerButtonAddTag;
    if (index < 0 || index >= _dataParentArray.size())
        return;
    const TaxLocationObject &place = *_dataParentArray.at(index);
    startCoor = {double(place.lat), double(place.lng)};
    _isSelectLoc = true;
}
