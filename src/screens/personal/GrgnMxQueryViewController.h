#pragma once

#include "model/DmObject.h"
#include "platform/formkit/FormElements.h"
#include "base/TAVOFormViewController.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QStringList>

#include <optional>

class Session;

// The personal query criteria form and the screen of every result root: its form actions
// send the personal queries, and the list replies are shown as result roots on new screens
// of this class (GrgnResultRenderer).
class GrgnMxQueryViewController : public TAVOFormViewController
{
    Q_OBJECT
public:
    explicit GrgnMxQueryViewController(QObject *parent = nullptr);

    bool initWithRoot(platform::FormRootPtr root) override;

    // The names (position 0) and values (position 1) of the entries, in entry order; an entry
    // without a name or value gives the empty text, so positions stay aligned.
    static QList<QStringList> tranObjectArray2ElementArray(const std::optional<QList<DmObjectPtr>> &entries);
    // 1 January of the current year.
    static QDate getCurrentYearFirstDate();
    static QString tranDate2YYYYMM(const QDate &date);
    static QString tranDate2YYYYMMDD(const QDate &date);

    // Form actions of the criteria roots.
    Q_INVOKABLE void grmxsbQuery(platform::FormElement *element);
    Q_INVOKABLE virtual void grwsqkQuery(platform::FormElement *element);
    Q_INVOKABLE virtual void zmkjqkQuery(platform::FormElement *element);
    Q_INVOKABLE void sbfjfcxQuery(platform::FormElement *element);
    Q_INVOKABLE void yhwtdkQuery(platform::FormElement *element);

    // Drill-downs from a result row: parameter key to value.
    void zmkjqkmxQuery(const QMap<QString, QString> &params);
    void grcbxxdwQuery(const QMap<QString, QString> &params);

    void handleResponseMessage(const PmpRequestMessage &request, const PmpResponsesMessage &response) override;

protected:
    // The run's session, taken when the screen is made; its login is read at each query.
    QPointer<Session> _appDelegate;

private:
    struct LoginValues {
        QString grsbh;
        QString dltxid;
    };
    LoginValues loginValues() const;
    void send(const QString &funcId, const QStringList &names, const QStringList &values);
    void sendDrillDown(const QString &funcId, const QMap<QString, QString> &params);
    static void onSmSelValueChanged(platform::FormChoiceElement &smSel,
                                    const std::shared_ptr<platform::FormChoiceElement> &ysxmSel);
};
