#pragma once

#include "model/ReplyReaders.h"
#include "platform/formkit/FormAppearance.h"
#include "platform/formkit/FormRoot.h"

#include <QString>

#include <functional>

// The school's list replies ("MSGLIST0") as result roots, shown on the personal result
// screen class: one untitled section per row, with the elements its function id calls for.
namespace NsrxxResultRoot {

// The root's title for the function id of the request; null for an id the school does not list.
QString titleForFuncId(const QString &funcId);

// What the rows' badges and buttons do, given the row's values.
struct RowActions {
    std::function<void()> logout;                               // "注销登录"
    std::function<void(const QString &kcBm)> courseDetail;      // "点击查看详情" / "点击查看明细" of a course
    std::function<void(const QString &kjBm)> coursewareDetail;  // "点击查看明细" of a courseware
    std::function<void(const QString &kcBm)> enrol;             // "我要报名"
    platform::FormAppearancePtr logoutAppearance;               // the look of "注销登录"
};

// The result root of a reply to `funcId` whose "DTAILINFO" is `detail` (empty when the reply
// has none: the root then has its title and no rows).
platform::FormRootPtr build(const QString &funcId, const ReplyDetail &detail, const RowActions &actions);

} // namespace NsrxxResultRoot
