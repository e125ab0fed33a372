/*
 * Builds a grouped FormRoot from a list reply. render takes the title and the per-list layout from
 * the function id, then walks the list positions. A full list gets one section per row with every
 * field as a label, except the drillDownKey field, which becomes a badge carrying that row's
 * drill-down parameters. A summary list shows only its named fields, behind a badge that opens
 * recordDetailRoot with the whole row. Badges hold a QPointer to the handler and do nothing once
 * it is gone.
 */
#include "screens/personal/GrgnResultRenderer.h"

#include "platform/formkit/FormElements.h"
#include "screens/personal/GrgnMxQueryViewController.h"
#include "service/Constants.h"

#include <QMap>

namespace GrgnResultRenderer {

namespace {

const QString kBadgeText = QStringLiteral("点击查看明细");

platform::FormRootPtr newRoot(const QString &title)
{
    auto root = std::make_shared<platform::FormRoot>();
    // The result screen, by the name it is registered under.
    root->setControllerName(QString::fromLatin1(GrgnMxQueryViewController::staticMetaObject.className()));
    root->setTitle(title);
    root->setGrouped(true);
    return root;
}

QStringList drillDownParameterKeys(const QString &funcId)
{
    // These keys are copied from a row into the drill-down parameters. Ids without a drill-down
    // get none.
    if (funcId == kFuncIdZmkjqk)
        return {QStringLiteral("KJND"), QStringLiteral("WSBH"), QStringLiteral("WSLX_DM")};
    if (funcId == kFuncIdZrrGrcbxx)
        return {QStringLiteral("DWSBH")};
    return {};
}

// Badge: sends the drill-down of the reply's function id from the handling screen.
void onDrillDownSelected(const QString &funcId, const QPointer<GrgnMxQueryViewController> &handler,
                         const QMap<QString, QString> &params)
{
    if (!handler)
        return;
    // funcId is the id of the list reply, and it selects which drill-down to send.
    if (funcId == kFuncIdZmkjqk)
        handler->zmkjqkmxQuery(params);
    else if (funcId == kFuncIdZrrGrcbxx)
        handler->grcbxxdwQuery(params);
}

// The fields a row shows, keys with their labels: read once per list, as a result may hold
// thousands of rows.
struct ShownFields {
    ShownFields(const ReplyList &list, const QStringList &shownKeys) : keys(shownKeys)
    {
        // labels[i] is the label of keys[i]; addLabel relies on that pairing.
        labels.reserve(keys.size());
        for (const QString &key : keys)
            labels << list.label(key);
    }
    QStringList keys;
    QStringList labels;
};

void addLabel(platform::FormSection &section, const ShownFields &fields, qsizetype field, const ReplyRow &row)
{
    section.addElement(std::make_shared<platform::FormLabelElement>(fields.labels.at(field), row.value(fields.keys.at(field))));
}

} // namespace

QString noDataMessage()
{
    return QStringLiteral("未查找到相关数据!");
}

QString titleForFuncId(const QString &funcId)
{
    static const QMap<QString, QString> titles{
        {kFuncIdGrsdssbmx, QStringLiteral("个人申报明细查询")},
        {kFuncIdGrsdswsqk, QStringLiteral("个人完税情况查询")},
        {kFuncIdZmkjqk, QStringLiteral("证明开具情况查询")},
        {kFuncIdZmkjqkmx, QStringLiteral("证明开具情况查询")},
        {kFuncIdZrrGrcbxx, QStringLiteral("个人参保信息查询")},
        {kFuncIdZrrSbfjfcx, QStringLiteral("社保缴费信息查询")},
        {kFuncIdZrrYhwtdkcx, QStringLiteral("银行委托代扣查询")},
    };
    // Unknown ids fall back to the generic title.
    return titles.value(funcId, QStringLiteral("个人服务"));
}

QStringList summaryEntries(const QString &funcId, const ReplyDetail &detail)
{
    // For this id, list 0 is shown in full and list 1 in summary with three fields. render splits
    // the fields on kParamSeparator.
    if (funcId == kFuncIdGrsdssbmx)
        return {QStringLiteral(""), QStringLiteral("YSXM_DM;SKSSQS;YNSE")};
    if (funcId == kFuncIdZrrSbfjfcx)
        return {QStringLiteral("ZSNY;FKSSQS;JFLX")};
    // Other ids show every list of the detail in full.
    QStringList entries;
    for (qsizetype i = 0; i < detail.listCount(); ++i)
        entries << QStringLiteral("");
    return entries;
}

QString drillDownKey(const QString &funcId)
{
    if (funcId == kFuncIdZmkjqk)
        return QStringLiteral("CZ");
    if (funcId == kFuncIdZrrGrcbxx)
        return QStringLiteral("XQ");
    // A null text, which render tests with isNull, means no field becomes a badge.
    return {};
}

platform::FormRootPtr recordDetailRoot(const QString &title, const ReplyList &list, const ReplyRow &row)
{
    auto root = newRoot(title);
    auto section = std::make_shared<platform::FormSection>();
    const ShownFields fields(list, list.fieldKeys());
    for (qsizetype i = 0; i < fields.keys.size(); ++i)
        addLabel(*section, fields, i, row);
    root->addSection(section);
    return root;
}

Result render(const QString &funcId, const ReplyDetail &detail, GrgnMxQueryViewController *handler)
{
    auto root = newRoot(titleForFuncId(funcId));
    const QStringList entries = summaryEntries(funcId, detail);
    const QString badgeKey = drillDownKey(funcId);
    const QStringList parameterKeys = drillDownParameterKeys(funcId);
    // One guarded pointer is made here, and each badge closure keeps its own copy.
    const QPointer<GrgnMxQueryViewController> target(handler);

    for (qsizetype k = 0; k < entries.size(); ++k) {
        const ReplyList list = detail.listAt(k);
        if (!list.hasRows()) {
            // An empty first list ends rendering with a null root, while an empty later list is
            // skipped. Example: two lists with the second empty give a root holding only list 0's
            // sections.
            if (k == 0)
                return {};
            continue;
        }
        const QString &entry = entries.at(k);
        if (entry.isEmpty()) {
            const ShownFields fields(list, list.fieldKeys());
            const QString title = list.title();
            for (const ReplyRow &row : list.rows()) {
                auto section = std::make_shared<platform::FormSection>(title);
                QMap<QString, QString> params;
                // A key the row lacks is left out of params rather than sent empty.
                for (const QString &key : parameterKeys) {
                    if (row.hasValue(key))
                        params.insert(key, row.value(key));
                }
                for (qsizetype i = 0; i < fields.keys.size(); ++i) {
                    // The badge takes the label's place at the same position in the row's section.
                    if (!badgeKey.isNull() && fields.keys.at(i) == badgeKey) {
                        auto badge = std::make_shared<platform::FormBadgeElement>(QStringLiteral(""), kBadgeText);
                        badge->setOnSelected([funcId, target, params](platform::FormElement &) {
                            onDrillDownSelected(funcId, target, params);
                        });
                        section->addElement(badge);
                    } else {
                        addLabel(*section, fields, i, row);
                    }
                }
                root->addSection(section);
            }
        } else {
            // The detail screen's title comes from the reply by list name, not from the list's own
            // title.
            const QString detailTitle = detail.title(list.name());
            const ShownFields fields(list, entry.split(kParamSeparator));
            for (const ReplyRow &row : list.rows()) {
                auto section = std::make_shared<platform::FormSection>();
                auto badge = std::make_shared<platform::FormBadgeElement>(QStringLiteral(""), kBadgeText);
                // list and row are captured by value, so the closure keeps its own objects after
                // render returns.
                badge->setOnSelected([detailTitle, list, row, target](platform::FormElement &) {
                    if (target)
                        target->displayViewControllerForRoot(recordDetailRoot(detailTitle, list, row));
                });
                section->addElement(badge);
                for (qsizetype i = 0; i < fields.keys.size(); ++i)
                    addLabel(*section, fields, i, row);
                root->addSection(section);
            }
        }
    }
    return {root};
}

} // namespace GrgnResultRenderer
