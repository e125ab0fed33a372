#pragma once

#include <QFont>
#include <QPointer>
#include <QString>

#include <optional>

class QWidget;

namespace platform {
class ProgressHUD;
class HUDDelegate;
} // namespace platform

// The progress overlay of a screen's request, as both base screens show it.
namespace RequestOverlay {

// The overlay of a new request: spinner, box colour (0.23, 0.5, 0.82, 0.9), dimmed.
platform::ProgressHUD *showForRequest(QWidget *view, platform::HUDDelegate *delegate);

// After a hand-over: the check-mark image beside whatever the overlay shows, hidden
// with animation after 2.0 seconds.
void finishWithCheckmark(platform::ProgressHUD *hud);

// The error tip: red text-only box, margin 10, gone 3.0 seconds later. It goes on the
// overlay in `hud` while that is still shown on a view, otherwise on a new overlay on
// `view`, which is then stored in `hud`. labelFont is set when given.
void showErrorTip(QPointer<platform::ProgressHUD> &hud, QWidget *view, const QString &message,
                  const std::optional<QFont> &labelFont = std::nullopt);

} // namespace RequestOverlay
