#pragma once

#include "platform/formkit/FormAppearance.h"
#include "platform/formkit/FormRoot.h"

#include <QString>

// Looks and notices shared by the taxpayer-school screens.
namespace NsrxxLook {

// Gives the root a copy of its appearance with a clear grouped-table background and returns
// that copy, so the screen's changes touch this root only.
platform::FormAppearancePtr ownAppearance(platform::FormRoot &root);

// A copy of `base` in the primary button look: bold 20-point label, white, centred, on "428bca".
platform::FormAppearancePtr primaryButtonAppearance(const platform::FormAppearance &base);

// A school notice: an alert with an empty title, the message and one button "确定".
void showNotice(const QString &message);

// The notice of a school action that needs a student login and finds none.
QString notLoggedInMessage();   // "您尚末登录，请先登录"

} // namespace NsrxxLook
