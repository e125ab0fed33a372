#pragma once

#include "model/TableHeaderObject.h"
#include "platform/scan/ZBarReaderDelegate.h"
#include "platform/ui/TableView.h"
#include "base/TavoViewController.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class QPushButton;

namespace platform {
class ScrollView;
class TextField;
class ZBarReaderViewController;
} // namespace platform

// The invoice query: code and number typed or scanned (bar code or QR code), an amount in
// the detail state, and the reply shown as a column of coloured lines. One instance serves
// the whole run, so texts, state and lines stay between visits.
class FpcxViewController : public TavoViewController,
                           public platform::TableViewDataSource,
                           public platform::TableViewDelegate,
                           public platform::ZBarReaderDelegate
{
    Q_OBJECT
public:
    explicit FpcxViewController(QObject *parent = nullptr);
    ~FpcxViewController() override;

    // Button actions.
    void queryFpKjxxData();
    void queryFpKjxxMxData();
    void scanFpCodeOrQr();

    // The basic query without the input check, for a scanned bar code.
    void queryFpKjxxDataForCode(const QString &fpdmStr, const QString &fphmStr);
    // The QR query, the text sent as read.
    void queryFpEwm(const QString &ewm);

    void didFinishPickingMediaWithInfo(platform::ZBarReaderViewController *reader, const QVariantMap &info) override;
    void handleResponseMessage(const PmpRequestMessage &request, const PmpResponsesMessage &response) override;
    void handleResponeJson(const QString &json, const QStringList &nodeKeys);

    // The result table.
    int numberOfSectionsInTableView(platform::TableView *tableView) override;
    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForHeaderInSection(platform::TableView *tableView, int section) override;
    QWidget *viewForHeaderInSection(platform::TableView *tableView, int section) override;

    const QList<TableHeaderObject> &dataParentArray() const { return _dataParentArray; }
    bool isDetailState() const;

protected:
    void viewDidLoad() override;
    void inputViewInit();

private:
    void setDetailState(bool detail);
    void sendQuery(const QString &funcId, const QStringList &names, const QStringList &values);

    float _screenWidth = 0;
    float _screenHeight = 0;
    float _tableHeaderHeight = 20;
    QString _primaryColorHex;
    QList<TableHeaderObject> _dataParentArray;
    QPointer<platform::TextField> _fpdmText;
    QPointer<platform::TextField> _fphmText;
    QPointer<platform::TextField> _fpjeText;
    QPointer<QPushButton> _queryButton;
    QPointer<QPushButton> _scanButton;
    QPointer<QPushButton> _queryMxButton;
    QPointer<platform::TableView> _dataTableView;
    QPointer<platform::ScrollView> m_scrollView;
};
