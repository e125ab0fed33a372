/*
 * Builds the tax-office list screen: a two-segment switch over a table of the top-level offices
 * whose type matches the chosen segment. viewDidLoad sets the screen sizes and type keys before
 * building the switch and then the table, because the table setup raises the switch and filters
 * with those keys. Changing the segment and swiping left or right both go through showType, which
 * refilters and reloads. Picking a sub-office row puts it on the shared map screen and pushes that
 * screen.
 */
#include "screens/offices/TaxInfoListViewController.h"

#include "model/Json2PojoUtil.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Gestures.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/SystemLog.h"
#include "screens/offices/BsdtViewController.h"
#include "model/ColorUtils.h"
#include "base/DeviceInfo.h"

namespace {
QList<TaxLocationPtr> topLevelOffices()
{
    // A null list from the parser yields an empty list, so the table shows no sections.
    const auto offices = Json2PojoUtil::taxLocHeaderTitleMutableArray();
    return offices ? *offices : QList<TaxLocationPtr>();
}

// Used only for the log lines: a null name or work time prints as "(null)".
QString orNull(const QString &text)
{
    return text.isNull() ? QStringLiteral("(null)") : text;
}
} // namespace

TaxInfoListViewController::TaxInfoListViewController(QObject *parent)
    : TavoViewController(parent)
{
}

TaxInfoListViewController::~TaxInfoListViewController() = default;

void TaxInfoListViewController::viewDidLoad()
{
    TavoViewController::viewDidLoad();
    view()->setStyleSheet(QStringLiteral("background-color:white;"));
    view()->setAutoFillBackground(true);
    setHeaderTitle(QStringLiteral("办 税 地 图"));

    const QSizeF screen = DeviceInfo::getScreenSize();
    _screenWidth = float(screen.width());
    // The table's space is the screen height less 64.
    _screenHeight = float(screen.height()) - 64;
    _primaryColorHex = QStringLiteral("428bca");
    // Index 0 of this list goes with the first segment and index 1 with the second.
    // resetDataPrarentArray filters by the key at the chosen index.
    _taxLocTypeArray = {QStringLiteral("fenju"), QStringLiteral("fuwuT")};
    _currentTaxLocTypeIndex = 0;

    tabTaxLocationSegInit();
    taxInfoListViewInit();

    // One flag per section, sized after the first filtering, all starting closed.
    flag.assign(size_t(_dataParentArray.size()), 0);

    _bsdtVc = BsdtViewController::shared();
}

void TaxInfoListViewController::tabTaxLocationSegInit()
{
    _segemntHeight = 60;
    _segmentControl = new platform::SegmentedControl({QStringLiteral("区局"), QStringLiteral("服务厅")}, view());
    _segmentControl->setSegmentedControlStyle(platform::SegmentedControl::Style::Bordered);
    _segmentControl->setGeometry(0, 10, int(_screenWidth), int(_segemntHeight));
    _segmentControl->setSelectedSegmentIndex(_currentTaxLocTypeIndex);
    _segmentControl->setTintColor(colorWithHexString(_primaryColorHex));
    _segmentControl->setTitleFont(platform::boldSystemFontOfSize(20));
    connect(_segmentControl, &platform::SegmentedControl::valueChanged, this,
            [this] { taxLocTypeChnage(_segmentControl); });
}

void TaxInfoListViewController::taxInfoListViewInit()
{
    _taxInfoListViewHeaderHeight = 60;
    _dataTableView = new platform::TableView(QRect(0, 60, int(_screenWidth), int(_screenHeight - 60)),
                                             platform::TableView::Style::Plain, view());
    _dataTableView->setObjectName(QStringLiteral("taxInfoList"));
    _dataTableView->setDelegate(this);
    _dataTableView->setDataSource(this);
    _dataTableView->setSeparatorStyle(platform::TableView::SeparatorStyle::SingleLine);
    _dataTableView->setSeparatorColor(QColor::fromRgbF(52 / 255.0, 53 / 255.0, 61 / 255.0, 1.0));
    // The switch reaches 10 points into the table; it stays in front.
    _segmentControl->raise();

    // Parsing runs before topLevelOffices reads Json2PojoUtil's list.
    Json2PojoUtil::taxlocationJson2Dic();
    _dataParentArray = resetDataPrarentArray(topLevelOffices(), _currentTaxLocTypeIndex);

    viewSwipeDelegateAddGestureRecognizer(_dataTableView);
}

// Keeps the input order and drops null offices. An index outside the type list gives a default
// QString key.
QList<TaxLocationPtr> TaxInfoListViewController::resetDataPrarentArray(const QList<TaxLocationPtr> &offices,
                                                                       int currentTaxLocTypeIndex) const
{
    QList<TaxLocationPtr> chosen;
    const QString type = _taxLocTypeArray.value(currentTaxLocTypeIndex);
    for (const TaxLocationPtr &office : offices) {
        if (office && office->type == type)
            chosen.append(office);
    }
    return chosen;
}

// The open-section flags and selectIndex are left as they are.
void TaxInfoListViewController::showType(int index)
{
    _currentTaxLocTypeIndex = index;
    _dataParentArray = resetDataPrarentArray(topLevelOffices(), _currentTaxLocTypeIndex);
    _dataTableView->reloadData();
}

void TaxInfoListViewController::taxLocTypeChnage(platform::SegmentedControl *sender)
{
    // Reselecting the current segment is ignored, so it causes no reload.
    if (sender->selectedSegmentIndex() != _currentTaxLocTypeIndex)
        showType(sender->selectedSegmentIndex());
}

// Adds one recognizer per direction to the given widget. Each passes itself to handleSwipeFrom so
// its direction can be read.
void TaxInfoListViewController::viewSwipeDelegateAddGestureRecognizer(QWidget *target)
{
    for (int direction : {platform::SwipeRight, platform::SwipeLeft}) {
        auto *swipe = new platform::SwipeGestureRecognizer(target, direction);
        connect(swipe, &platform::GestureRecognizer::recognized, this,
                [this, swipe] { handleSwipeFrom(swipe); });
    }
}

void TaxInfoListViewController::handleSwipeFrom(platform::SwipeGestureRecognizer *recognizer)
{
    // Only two moves exist: a left swipe goes from the first type to the second, and a right swipe
    // goes from the second back to the first. Any other swipe leaves the type unchanged.
    if (recognizer->direction() == platform::SwipeLeft && _currentTaxLocTypeIndex == 0)
        showType(1);
    else if (recognizer->direction() == platform::SwipeRight && _currentTaxLocTypeIndex == 1)
        showType(0);
    // Setting the selection from code does not send the value-changed action.
    _segmentControl->setSelectedSegmentIndex(_currentTaxLocTypeIndex);
}

void TaxInfoListViewController::didSelectRowAtIndexPath(platform::TableView *, const platform::IndexPath &indexPath)
{
    // Stale or out-of-range index paths, and offices without children, are ignored.
    const TaxLocationPtr parent = _dataParentArray.value(indexPath.section);
    if (!parent || !parent->childArray || indexPath.row >= parent->childArray->size())
        return;
    const TaxLocationPtr office = parent->childArray->at(indexPath.row);
    // The shared map screen is fetched again if viewDidLoad got none; without one, the tap does
    // nothing.
    if (!_bsdtVc)
        _bsdtVc = BsdtViewController::shared();
    if (!_bsdtVc)
        return;
    // Follows the same order as showTaxLocationOnMap: a loaded map is cleared and redrawn now, and
    // an unloaded one only takes the office. Both branches log the name and work time before
    // adding.
    if (_bsdtVc->isViewLoaded()) {
        _bsdtVc->removeAllPoinitAnnotations();
        platform::systemLog(QStringLiteral("%1====%2").arg(orNull(office->name), orNull(office->worktime)));
        _bsdtVc->addTaxLocationObjectToArray(office);
        _bsdtVc->addPointAnnotation();
    } else {
        platform::systemLog(QStringLiteral("%1====%2").arg(orNull(office->name), orNull(office->worktime)));
        _bsdtVc->addTaxLocationObjectToArray(office);
    }
    // The push is not animated and is skipped when there is no navigation controller.
    if (navigationController())
        navigationController()->pushViewController(_bsdtVc, false);
}
