/*
 * Runs the invoice query screen: viewDidLoad sets the sizes and builds, through inputViewInit, a
 * scroll view holding the input rows, the buttons and a result table. The buttons and a scanned
 * code send a query through sendQuery, which joins parameter names and values with the separator
 * and hands them to sendDataToServer. The reply arrives in handleResponseMessage, which picks the
 * node keys by function id and lets handleResponeJson fill the fields, switch between the basic
 * and the detail state and replace _dataParentArray. The table then shows one header-only section
 * per line, each drawn by FpcxResultHeaderView.
 */
#include "screens/invoice/FpcxViewController.h"

#include "model/FpcxReplyReader.h"
#include "platform/scan/Toolbar.h"
#include "platform/scan/ZBarReaderViewController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SystemLog.h"
#include "platform/ui/TextField.h"
#include "screens/invoice/FpcxResultHeaderView.h"
#include "screens/invoice/FpcxScannedCode.h"
#include "service/Constants.h"
#include "service/SecretMask.h"
#include "base/DeviceInfo.h"
#include "base/TavoCommonLayoutUtils.h"

#include <QPushButton>

namespace {

const QString kFuncIdName = QStringLiteral("funcid");
const QString kFpdmName = QStringLiteral("fpdm");
const QString kFphmName = QStringLiteral("fphm");
const QString kFpjeName = QStringLiteral("fpje");
const QString kEwmName = QStringLiteral("ewm");
// The result nodes read for every reply; a QR reply reads kQrNodeKey before them.
const QStringList kNodeKeys = {QStringLiteral("fpcxjg"), QStringLiteral("fpcxjgmx")};
const QString kQrNodeKey = QStringLiteral("all");

constexpr int kFpdmTag = 1000;
constexpr int kFphmTag = 1001;
constexpr int kFpjeTag = 1002;
// The same lengths the scanner takes for the two parts of a bar code.
constexpr int kFpdmMaxLength = 12;
constexpr int kFphmMaxLength = 8;
constexpr int kReaderOrientations = 30;
constexpr int kReaderRemovedToolbarItem = 3;

// Takes ZBar's info button off the reader: the fourth subview met over its toolbars.
void removeReaderInfoButton(platform::ZBarReaderViewController *reader)
{
    // Toolbars are collected from the reader view's direct children and then from their own direct
    // children, and the items are afterwards counted across all of them in that order.
    QList<platform::Toolbar *> toolbars;
    const auto children = [](QWidget *w) { return w->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly); };
    for (QWidget *sub : children(reader->view())) {
        if (auto *bar = qobject_cast<platform::Toolbar *>(sub))
            toolbars << bar;
        for (QWidget *subsub : children(sub)) {
            if (auto *bar = qobject_cast<platform::Toolbar *>(subsub))
                toolbars << bar;
        }
    }
    int count = 0;
    for (platform::Toolbar *bar : std::as_const(toolbars)) {
        for (QWidget *item : bar->items()) {
            // count keeps running across every toolbar, so only the item at overall position 3,
            // the fourth one met, is deleted; with fewer than four items in total nothing is
            // deleted.
            if (count++ == kReaderRemovedToolbarItem)
                delete item;
        }
    }
}

} // namespace

FpcxViewController::FpcxViewController(QObject *parent)
    : TavoViewController(parent)
{
}

FpcxViewController::~FpcxViewController() = default;

void FpcxViewController::viewDidLoad()
{
    TavoViewController::viewDidLoad();
    QPalette palette = view()->palette();
    palette.setColor(QPalette::Window, Qt::white);
    view()->setPalette(palette);
    view()->setAutoFillBackground(true);
    setHeaderTitle(QStringLiteral("发 票 查 询"));

    const QSizeF screen = DeviceInfo::getScreenSize();
    _screenWidth = float(screen.width());
    _screenHeight = float(screen.height()) - 64;
    _tableHeaderHeight = 20;
    _primaryColorHex = QStringLiteral("428bca");
    // Lines from an earlier reply are dropped before the table is built, so the new table starts
    // with no sections.
    _dataParentArray.clear();
    inputViewInit();
}

void FpcxViewController::inputViewInit()
{
    auto *scrollView = new platform::ScrollView(QRect(0, 0, int(_screenWidth), int(_screenHeight)), view());
    m_scrollView = scrollView;
    // The content is 700 high: the input rows above y 280, then the 420-high table, which does not
    // scroll itself, so the outer scroll view moves everything together.
    scrollView->setContentSize(QSizeF(_screenWidth, 700));
    scrollView->setScrollEnabled(true);
    QWidget *content = scrollView->contentView();

    TavoCommonLayoutUtils::addUILabel(content, QStringLiteral("发票代码"), 1);
    _fpdmText = TavoCommonLayoutUtils::addUITextFiled(content, QStringLiteral("请输入发票代码"), 2);
    TavoCommonLayoutUtils::addUILabel(content, QStringLiteral("发票号码"), 3);
    _fphmText = TavoCommonLayoutUtils::addUITextFiled(content, QStringLiteral("请输入发票号码"), 4);
    TavoCommonLayoutUtils::addUILabel(content, QStringLiteral("发票金额"), 5);
    _fpjeText = TavoCommonLayoutUtils::addUITextFiled(content, QStringLiteral("请输入发票金额"), 6);
    // The amount field starts hidden, leaving its row to the scan button in the basic state.
    _fpjeText->hide();

    const struct {
        platform::TextField *field;
        int tag;
        int maxLength;
    } fields[] = {{_fpdmText, kFpdmTag, kFpdmMaxLength}, {_fphmText, kFphmTag, kFphmMaxLength}, {_fpjeText, kFpjeTag, 0}};
    // Each field gets this controller as its delegate and its tag, and is registered in
    // _inputObjectsArray together with its length limit.
    for (const auto &f : fields) {
        f.field->setDelegate(this);
        f.field->setTag(f.tag);
        TextFiledObject object;
        object.textFiled = f.field;
        object.tag = f.tag;
        object.maxLength = f.maxLength;   // 0 for the amount: the default limit
        _inputObjectsArray().append(object);
    }

    // "查询" lies over the amount label and "扫描" over the amount field: the detail state
    // hides the buttons to show what lies below them.
    _queryButton = TavoCommonLayoutUtils::addUIButton(content, QStringLiteral("查询"), 5);
    _queryButton->setObjectName(QStringLiteral("queryButton"));
    connect(_queryButton, &QPushButton::clicked, this, &FpcxViewController::queryFpKjxxData);
    _scanButton = TavoCommonLayoutUtils::addUIButton(content, QStringLiteral("扫描"), 6);
    _scanButton->setObjectName(QStringLiteral("scanButton"));
    connect(_scanButton, &QPushButton::clicked, this, &FpcxViewController::scanFpCodeOrQr);
    _queryMxButton = TavoCommonLayoutUtils::addUIButton(content, QStringLiteral("查询明细"), 7);
    _queryMxButton->setObjectName(QStringLiteral("queryMxButton"));
    connect(_queryMxButton, &QPushButton::clicked, this, &FpcxViewController::queryFpKjxxMxData);
    _queryMxButton->hide();

    _dataTableView = new platform::TableView(QRect(0, 280, int(_screenWidth), 420),
                                             platform::TableView::Style::Plain, content);
    _dataTableView->setObjectName(QStringLiteral("dataTableView"));
    _dataTableView->setScrollEnabled(false);
    _dataTableView->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    _dataTableView->setDataSource(this);
    _dataTableView->setDelegate(this);
    _dataTableView->show();
    scrollView->show();
}

bool FpcxViewController::isDetailState() const
{
    // The state is read off the detail button's visibility; before inputViewInit the pointer is
    // null and the answer is false.
    return _queryMxButton && !_queryMxButton->isHidden();
}

void FpcxViewController::setDetailState(bool detail)
{
    // Hiding a focused control hands the focus on, and the scroll view would scroll to
    // whichever widget takes it (the table, at the bottom): the rows stay where they were.
    const QPointF offset = m_scrollView->contentOffset();
    _queryButton->setHidden(detail);
    _scanButton->setHidden(detail);
    _fpjeText->setHidden(!detail);
    _queryMxButton->setHidden(!detail);
    m_scrollView->setContentOffset(offset);
}

void FpcxViewController::sendQuery(const QString &funcId, const QStringList &names, const QStringList &values)
{
    // Names and values pair by position: {"funcid","fpdm","fphm"} with {id, code, number} go out
    // as "funcid;fpdm;fphm" and "id;code;number".
    sendDataToServer(funcId, names.join(kParamSeparator), values.join(kParamSeparator));
}

void FpcxViewController::queryFpKjxxData()
{
    // A failed length check sends nothing.
    if (!validateInputLength())
        return;
    sendQuery(kFuncIdNsrfpcy, {kFuncIdName, kFpdmName, kFphmName},
              {kFuncIdNsrfpcy, _fpdmText->text(), _fphmText->text()});
}

void FpcxViewController::queryFpKjxxMxData()
{
    if (!validateInputLength())
        return;
    // The detail query adds the amount as a fourth parameter.
    sendQuery(kFuncIdNsrkjqk, {kFuncIdName, kFpdmName, kFphmName, kFpjeName},
              {kFuncIdNsrkjqk, _fpdmText->text(), _fphmText->text(), _fpjeText->text()});
}

void FpcxViewController::queryFpKjxxDataForCode(const QString &fpdmStr, const QString &fphmStr)
{
    // The fields show what is sent.
    _fpdmText->setText(fpdmStr);
    _fphmText->setText(fphmStr);
    sendQuery(kFuncIdNsrfpcy, {kFuncIdName, kFpdmName, kFphmName},
              {kFuncIdNsrfpcy, _fpdmText->text(), _fphmText->text()});
}

void FpcxViewController::queryFpEwm(const QString &ewm)
{
    // No length check here: the QR text goes out whole.
    sendQuery(kFuncIdFpEwm, {kFuncIdName, kEwmName}, {kFuncIdFpEwm, ewm});
}

void FpcxViewController::scanFpCodeOrQr()
{
    // A fresh reader is built and set up for every scan before it is presented; it is dismissed in
    // didFinishPickingMediaWithInfo.
    auto reader = std::make_shared<platform::ZBarReaderViewController>();
    reader->setReaderDelegate(this);
    reader->setSupportedOrientationsMask(kReaderOrientations);
    removeReaderInfoButton(reader.get());
    reader->scanner().setSymbologyConfig(platform::ZBarSymbolType::I25, platform::ZBarConfig::Enable, 0);
    presentViewController(reader, true);
}

void FpcxViewController::didFinishPickingMediaWithInfo(platform::ZBarReaderViewController *reader,
                                                       const QVariantMap &info)
{
    // The query is sent before the reader is dismissed; an unreadable result only shows the error
    // tip.
    const FpcxScannedCode code = FpcxScannedCode::fromReaderInfo(info);
    switch (code.kind) {
    case FpcxScannedCode::Kind::QrCode:
        queryFpEwm(code.ewm);
        break;
    case FpcxScannedCode::Kind::BarCode:
        queryFpKjxxDataForCode(code.fpdm, code.fphm);
        break;
    case FpcxScannedCode::Kind::Unreadable:
        showErrorTipMessage(QStringLiteral("条形码或者二维码扫描不正确!"));
        break;
    }
    reader->dismissViewControllerAnimated(true);
}

void FpcxViewController::handleResponseMessage(const PmpRequestMessage &request, const PmpResponsesMessage &response)
{
    // The base handler runs first, and the business content passes through SecretMask before it is
    // logged.
    TavoViewController::handleResponseMessage(request, response);
    const QString funcId = request.funcId();
    const QString content = response.businessContent();
    platform::systemLog(QStringLiteral("child handleResponseMessage funcid:%1").arg(funcId));
    platform::systemLog(QStringLiteral("child handleResponseMessage bussinessContent:%1")
                            .arg(SecretMask::maskedJsonText(content)));

    if (!_dataTableView)
        return;   // no view to show the reply on
    QStringList nodeKeys = kNodeKeys;
    // A basic query reply clears the amount field; a QR reply reads its nodes in the order "all",
    // "fpcxjg", "fpcxjgmx".
    if (funcId == kFuncIdNsrfpcy)
        _fpjeText->setText(QStringLiteral(""));
    else if (funcId == kFuncIdFpEwm)
        nodeKeys.prepend(kQrNodeKey);
    handleResponeJson(content, nodeKeys);
    // Reloading after the lines are replaced makes the section count come from the new list.
    _dataTableView->reloadData();
}

void FpcxViewController::handleResponeJson(const QString &json, const QStringList &nodeKeys)
{
    const FpcxReply reply = FpcxReplyReader::read(json.toUtf8(), nodeKeys, _primaryColorHex);
    // A null code or number in the reply leaves that field's text as it is.
    if (!reply.fpdm.isNull())
        _fpdmText->setText(reply.fpdm);
    if (!reply.fphm.isNull())
        _fphmText->setText(reply.fphm);
    // A walk ended by "result" or "errMsg" leaves the buttons and fields as they were.
    if (!reply.stopped)
        setDetailState(reply.detailState);
    // The lines are replaced even when the walk was stopped.
    _dataParentArray = reply.lines;
}

int FpcxViewController::numberOfSectionsInTableView(platform::TableView *)
{
    // One section per result line; each section has no rows and carries its line in its header.
    return int(_dataParentArray.size());
}

int FpcxViewController::numberOfRowsInSection(platform::TableView *, int)
{
    return 0;
}

platform::TableViewCell *FpcxViewController::cellForRowAtIndexPath(platform::TableView *, const platform::IndexPath &)
{
    return nullptr;   // the table has no rows
}

qreal FpcxViewController::heightForHeaderInSection(platform::TableView *, int)
{
    return _tableHeaderHeight;
}

QWidget *FpcxViewController::viewForHeaderInSection(platform::TableView *, int section)
{
    // Out-of-range sections get no header view.
    if (section < 0 || section >= _dataParentArray.size())
        return nullptr;
    // A new header widget is made on each call, as wide as the screen and as high as
    // _tableHeaderHeight.
    return new FpcxResultHeaderView(_dataParentArray.at(section), int(_screenWidth), int(_tableHeaderHeight));
}
