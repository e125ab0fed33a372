/*
 * Builds a grouped form root from a reply's school list: one section per row, filled from the
 * list's field keys. Depending on the function id, each section also gets a badge or logout button
 * whose action captures one of the row's values. The caller supplies the behaviour through
 * RowActions, and an empty action makes its element do nothing on selection. The root names the
 * personal result screen's class as its controller.
 */
#include "screens/school/NsrxxResultRoot.h"

#include "platform/formkit/FormElements.h"
#include "model/NsrxxFuncIds.h"
#include "screens/personal/GrgnMxQueryViewController.h"

#include <QMap>

namespace NsrxxResultRoot {

namespace {

using platform::FormSection;

void addEveryKey(FormSection &section, const ReplyList &list, const ReplyRow &row)
{
    // Every field key is shown, in the list's order, labelled by list.label, with whatever value
    // the row holds.
    for (const QString &key : list.fieldKeys())
        section.addElement(std::make_shared<platform::FormLabelElement>(list.label(key), row.value(key)));
}

// The student's information: only fields with a label worth showing and a value that is not
// empty; a field the row lacks still shows its label.
void addStudentFields(FormSection &section, const ReplyList &list, const ReplyRow &row)
{
    for (const QString &key : list.fieldKeys()) {
        const QString label = list.label(key);
        const QString value = row.value(key);
        // For example, a field with an empty label is skipped, and so is a field whose value is ""
        // but not null. A field whose value is null is kept and shows its label.
        if (label.isEmpty() || (!value.isNull() && value.isEmpty()))
            continue;
        section.addElement(std::make_shared<platform::FormLabelElement>(label, value));
    }
}

std::shared_ptr<platform::FormBadgeElement> badge(const QString &text, std::function<void()> action)
{
    // The title is empty and the badge text goes in the value slot.
    auto element = std::make_shared<platform::FormBadgeElement>(QStringLiteral(""), text);
    element->setOnSelected([action = std::move(action)](platform::FormElement &) {
        if (action)
            action();
    });
    return element;
}

// Runs `action` with the row's value under `key`, when there is an action.
std::function<void()> withRowValue(const std::function<void(const QString &)> &action, const ReplyRow &row,
                                   const QString &key)
{
    // The value is read at build time, so the action later receives this row's value even after
    // the reply is gone.
    const QString value = row.value(key);
    return [action, value] {
        if (action)
            action(value);
    };
}

} // namespace

QString titleForFuncId(const QString &funcId)
{
    // The map is a function-local static, built on first use; list and detail ids share a title.
    static const QMap<QString, QString> titles{
        {NsrxxFuncIds::kKjxxList, QStringLiteral("课件信息")},
        {NsrxxFuncIds::kKjxxMx, QStringLiteral("课件信息")},
        {NsrxxFuncIds::kKcxxList, QStringLiteral("课程公告")},
        {NsrxxFuncIds::kKcxxMx, QStringLiteral("课程公告")},
        {kFuncIdNsrxxLogin, QStringLiteral("学员基本信息")},
        {NsrxxFuncIds::kXybm, QStringLiteral("课程报名结果")},
        {NsrxxFuncIds::kBmyykc, QStringLiteral("我的课程")},
    };
    // QMap::value returns a null QString for an id missing from the map.
    return titles.value(funcId);
}

platform::FormRootPtr build(const QString &funcId, const ReplyDetail &detail, const RowActions &actions)
{
    auto root = std::make_shared<platform::FormRoot>();
    // Shown on the personal result screen, under the name it is registered by.
    root->setControllerName(QString::fromLatin1(GrgnMxQueryViewController::staticMetaObject.className()));
    root->setTitle(titleForFuncId(funcId));
    root->setGrouped(true);

    const ReplyList list = detail.schoolList();
    // The code keys are upper case here, as the reply's field keys are matched.
    const QString kcBm = QStringLiteral("KC_BM");
    const QString kjBm = QStringLiteral("KJ_BM");
    for (const ReplyRow &row : list.rows()) {
        auto section = std::make_shared<FormSection>();
        // A login reply gets only the filtered fields plus the logout button; it has no badge.
        if (funcId == kFuncIdNsrxxLogin) {
            addStudentFields(*section, list, row);
            auto logout = std::make_shared<platform::FormButtonElement>(QStringLiteral("注销登录"));
            logout->setKey(QStringLiteral("logout"));
            logout->setAppearance(actions.logoutAppearance);
            logout->setOnSelected([action = actions.logout](platform::FormElement &) {
                if (action)
                    action();
            });
            section->addElement(logout);
        } else if (funcId == NsrxxFuncIds::kBmyykc) {
            // On list rows the badge comes first, above the fields.
            section->addElement(badge(QStringLiteral("点击查看详情"), withRowValue(actions.courseDetail, row, kcBm)));
            addEveryKey(*section, list, row);
        } else if (funcId == NsrxxFuncIds::kKcxxList) {
            section->addElement(badge(QStringLiteral("点击查看明细"), withRowValue(actions.courseDetail, row, kcBm)));
            addEveryKey(*section, list, row);
        } else if (funcId == NsrxxFuncIds::kKjxxList) {
            section->addElement(badge(QStringLiteral("点击查看明细"), withRowValue(actions.coursewareDetail, row, kjBm)));
            addEveryKey(*section, list, row);
        } else if (funcId == NsrxxFuncIds::kKcxxMx) {
            // On a course detail row the enrol badge comes after the fields.
            addEveryKey(*section, list, row);
            section->addElement(badge(QStringLiteral("我要报名"), withRowValue(actions.enrol, row, kcBm)));
        } else {
            // Any other id shows plain label rows with no action.
            addEveryKey(*section, list, row);
        }
        root->addSection(section);
    }
    return root;
}

} // namespace NsrxxResultRoot
