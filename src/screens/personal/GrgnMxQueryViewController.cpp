/*
 * Runs the personal query criteria form and shows its replies. initWithRoot styles the root,
 * starts both start-date fields at 1 January of the current year, fills the smSel and sfjnSel
 * choices from the JSON config, and makes each smSel change refill ysxmSel. Each query action
 * binds the form into a GrgnQueryVo, adds the session login's grsbh and dltxid, and sends parallel
 * name and value lists joined by kParamSeparator under one function id. handleResponseMessage
 * gives every reply to GrgnResultRenderer, with this screen as the target of its drill-down
 * badges, then opens the result root or shows the no-data tip.
 */
#include "screens/personal/GrgnMxQueryViewController.h"

#include "model/Session.h"
#include "model/GrgnQueryVo.h"
#include "model/JsonConfigObject.h"
#include "model/ReplyReaders.h"
#include "platform/ui/Clock.h"
#include "platform/ui/SystemLog.h"
#include "platform/ui/Fonts.h"
#include "screens/personal/GrgnResultRenderer.h"
#include "service/Constants.h"
#include "service/SecretMask.h"
#include "base/FormLook.h"

namespace {

// A missing value goes out as the empty text so that every value stays under its name.
QString orEmpty(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace

// _appDelegate is a QPointer, so it reads null if the session object is destroyed later.
// loginValues turns that into empty login values.
GrgnMxQueryViewController::GrgnMxQueryViewController(QObject *parent)
    : TAVOFormViewController(parent)
    , _appDelegate(Session::current())
{
}

bool GrgnMxQueryViewController::initWithRoot(platform::FormRootPtr root)
{
    if (!TAVOFormViewController::initWithRoot(root))
        return false;
    auto look = FormLook::ownAppearance(*root);
    look->labelFont = platform::boldSystemFontOfSize(14);
    look->valueFont = platform::boldSystemFontOfSize(12);
    look->entryFont = platform::boldSystemFontOfSize(14);
    setHeaderTitle(root->title());
    // The button look is derived only after the three fonts are set on look, so it starts from the
    // adjusted look.
    auto buttonLook = FormLook::primaryButtonAppearance(*look);

    // Each date field that is present is set to 1 January of the current year. A definition that
    // lacks one of the two keys skips it.
    for (const QString &key : {QStringLiteral("skssqs"), QStringLiteral("fsyfs")}) {
        if (auto date = root->elementWithKey<platform::FormDateElement>(key))
            date->setDateValue(getCurrentYearFirstDate());
    }
    // Looked up before smSel so that the change handler can capture it. It may be null, which
    // onSmSelValueChanged checks.
    auto ysxmSel = root->elementWithKey<platform::FormChoiceElement>(QStringLiteral("ysxmSel"));
    if (auto smSel = root->elementWithKey<platform::FormChoiceElement>(QStringLiteral("smSel"))) {
        // at(0) and at(1) always exist: the helper returns exactly two lists, which are empty when
        // the config array is absent.
        const QList<QStringList> pair = tranObjectArray2ElementArray(gJsonConfig().smArray);
        smSel->setItems(pair.at(0));
        smSel->setValues(pair.at(1));
        // The lambda holds its own shared_ptr to ysxmSel, so that element stays alive as long as
        // the handler is kept.
        smSel->setOnValueChanged([ysxmSel](platform::FormChoiceElement &element) {
            onSmSelValueChanged(element, ysxmSel);
        });
    }
    if (auto sfjnSel = root->elementWithKey<platform::FormChoiceElement>(QStringLiteral("sfjnSel"))) {
        const QList<QStringList> pair = tranObjectArray2ElementArray(gJsonConfig().sfjnArray);
        sfjnSel->setItems(pair.at(0));
        sfjnSel->setValues(pair.at(1));
    }
    if (auto button = root->elementWithKey(QStringLiteral("queryButton")))
        button->setAppearance(buttonLook);
    return true;
}

void GrgnMxQueryViewController::onSmSelValueChanged(platform::FormChoiceElement &smSel,
                                                    const std::shared_ptr<platform::FormChoiceElement> &ysxmSel)
{
    if (!ysxmSel)
        return;
    const auto &entries = gJsonConfig().smArray;
    const int position = smSel.selected();
    std::optional<QList<DmObjectPtr>> ysxmArray;
    // Guards the index. No selection (a negative index), an index past the config list, a null
    // entry or an absent list leaves ysxmArray empty, and ysxmSel is then cleared. Example: with
    // three sm entries, position 1 loads entry 1's ysxm items and position 3 clears the choice.
    if (entries && position >= 0 && position < entries->size() && entries->at(position))
        ysxmArray = entries->at(position)->ysxmArray;
    const QList<QStringList> pair = tranObjectArray2ElementArray(ysxmArray);
    ysxmSel->setItems(pair.at(0));
    ysxmSel->setValues(pair.at(1));
    // Selection and shown text are reset after every change, so a ysxm value picked under the
    // previous sm does not stay shown.
    ysxmSel->setSelected(0);
    ysxmSel->setShownText(QStringLiteral("全部"));
}

QList<QStringList> GrgnMxQueryViewController::tranObjectArray2ElementArray(
    const std::optional<QList<DmObjectPtr>> &entries)
{
    QStringList names;
    QStringList values;
    // An absent list gives two empty lists. A null entry still adds the empty text to both, so
    // names[i] and values[i] describe the same entry. Example: [x/1, null] gives names ["x", ""]
    // and values ["1", ""].
    if (entries) {
        for (const DmObjectPtr &entry : *entries) {
            names << orEmpty(entry ? entry->name : QString());
            values << orEmpty(entry ? entry->value : QString());
        }
    }
    return {names, values};
}

QDate GrgnMxQueryViewController::getCurrentYearFirstDate()
{
    return QDate(platform::Clock::today().year(), 1, 1);
}

QString GrgnMxQueryViewController::tranDate2YYYYMM(const QDate &date)
{
    // An invalid or null date, such as an unset field, gives a null text, which send turns into
    // the empty text. A date in March of year Y gives "Y-03".
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM")) : QString();
}

QString GrgnMxQueryViewController::tranDate2YYYYMMDD(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

namespace {

GrgnQueryVo bindCriteria(const platform::FormRootPtr &root)
{
    GrgnQueryVo criteria;
    // A null root yields a default-constructed criteria, whose dates are null and so go out as
    // empty texts.
    if (root)
        root->fetchValueIntoObject(criteria);
    return criteria;
}

} // namespace

// Names and values are matched by position after joining, so callers keep the two lists the same
// length and order. Nothing here compares them.
void GrgnMxQueryViewController::send(const QString &funcId, const QStringList &names, const QStringList &values)
{
    QStringList sent;
    for (const QString &value : values)
        sent << orEmpty(value);
    sendDataToServer(funcId, names.join(kParamSeparator), sent.join(kParamSeparator));
}

GrgnMxQueryViewController::LoginValues GrgnMxQueryViewController::loginValues() const
{
    // No session or no login record gives two null texts, which send passes on as empty values.
    const std::shared_ptr<LoginInfo> login = _appDelegate ? _appDelegate->loginInfo() : nullptr;
    return login ? LoginValues{login->grsbh, login->dltxid} : LoginValues{};
}

void GrgnMxQueryViewController::grmxsbQuery(platform::FormElement *)
{
    // The three choice values go raw as SM_DM, SFYJN and YSXM_DM, and the dates go as full days.
    const GrgnQueryVo q = bindCriteria(root());
    const auto [grsbh, dltxid] = loginValues();
    send(kFuncIdGrsdssbmx,
         {kServIdKey, QStringLiteral("grsbh"), QStringLiteral("SKSSQS"), QStringLiteral("SKSSQZ"),
          QStringLiteral("SM_DM"), QStringLiteral("SFYJN"), QStringLiteral("YSXM_DM"), QStringLiteral("dltxid")},
         {kFuncIdGrsdssbmx, grsbh, tranDate2YYYYMMDD(q.skssqs), tranDate2YYYYMMDD(q.skssqz), q.smSel, q.sfjnSel,
          q.ysxmSel, dltxid});
}

void GrgnMxQueryViewController::grwsqkQuery(platform::FormElement *)
{
    const GrgnQueryVo q = bindCriteria(root());
    const auto [grsbh, dltxid] = loginValues();
    send(kFuncIdGrsdswsqk,
         {kServIdKey, QStringLiteral("grsbh"), QStringLiteral("SKSSQS"), QStringLiteral("SKSSQZ"), QStringLiteral("dltxid")},
         {kFuncIdGrsdswsqk, grsbh, tranDate2YYYYMMDD(q.skssqs), tranDate2YYYYMMDD(q.skssqz), dltxid});
}

void GrgnMxQueryViewController::zmkjqkQuery(platform::FormElement *)
{
    // The same two period date fields go out under the names kjrqs and kjrqz.
    const GrgnQueryVo q = bindCriteria(root());
    const auto [grsbh, dltxid] = loginValues();
    send(kFuncIdZmkjqk,
         {kServIdKey, QStringLiteral("grsbh"), QStringLiteral("kjrqs"), QStringLiteral("kjrqz"), QStringLiteral("dltxid")},
         {kFuncIdZmkjqk, grsbh, tranDate2YYYYMMDD(q.skssqs), tranDate2YYYYMMDD(q.skssqz), dltxid});
}

void GrgnMxQueryViewController::sbfjfcxQuery(platform::FormElement *)
{
    const GrgnQueryVo q = bindCriteria(root());
    const auto [grsbh, dltxid] = loginValues();
    send(kFuncIdZrrSbfjfcx,
         {kServIdKey, QStringLiteral("grsbh"), QStringLiteral("FKSSQS"), QStringLiteral("FKSSQZ"), QStringLiteral("dltxid")},
         {kFuncIdZrrSbfjfcx, grsbh, tranDate2YYYYMM(q.skssqs), tranDate2YYYYMM(q.skssqz), dltxid});
}

void GrgnMxQueryViewController::yhwtdkQuery(platform::FormElement *)
{
    const GrgnQueryVo q = bindCriteria(root());
    const auto [grsbh, dltxid] = loginValues();
    send(kFuncIdZrrYhwtdkcx,
         {kServIdKey, QStringLiteral("grsbh"), QStringLiteral("SKSSQS"), QStringLiteral("SKSSQZ"),
          QStringLiteral("FSYFS"), QStringLiteral("FSYFZ"), QStringLiteral("dltxid")},
         {kFuncIdZrrYhwtdkcx, grsbh, tranDate2YYYYMM(q.skssqs), tranDate2YYYYMM(q.skssqz), tranDate2YYYYMM(q.fsyfs),
          tranDate2YYYYMM(q.fsyfz), dltxid});
}

void GrgnMxQueryViewController::sendDrillDown(const QString &funcId, const QMap<QString, QString> &params)
{
    const auto [grsbh, dltxid] = loginValues();
    // The three fixed names come first. params follow in QMap key order, so {WSBH, KJND} is
    // appended as KJND then WSBH.
    QStringList names{kServIdKey, QStringLiteral("grsbh"), QStringLiteral("dltxid")};
    QStringList values{funcId, grsbh, dltxid};
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        names << it.key();
        values << it.value();
    }
    send(funcId, names, values);
}

void GrgnMxQueryViewController::zmkjqkmxQuery(const QMap<QString, QString> &params)
{
    sendDrillDown(kFuncIdZmkjqkmx, params);
}

void GrgnMxQueryViewController::grcbxxdwQuery(const QMap<QString, QString> &params)
{
    sendDrillDown(kFuncIdZrrGrcbxxdw, params);
}

void GrgnMxQueryViewController::handleResponseMessage(const PmpRequestMessage &request,
                                                      const PmpResponsesMessage &response)
{
    // The base handler runs first for every reply, before the masked business content is logged.
    TAVOFormViewController::handleResponseMessage(request, response);
    const BusinessReply reply = BusinessReply::fromResponse(response);
    platform::systemLog(QStringLiteral("GrgnMxQueryViewController handleResponseMessage bussinessContent:%1")
                            .arg(SecretMask::maskedJsonText(response.businessContent())));

    // The layout follows the function id of the request that was sent, so drill-down replies
    // arriving here are rendered by their own id.
    const GrgnResultRenderer::Result result = GrgnResultRenderer::render(request.funcId(), reply.detail(), this);
    if (!result.root) {
        showErrorTipMessage(GrgnResultRenderer::noDataMessage());
        return;
    }
    displayViewControllerForRoot(result.root);
}
