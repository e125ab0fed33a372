/*
 * Builds and ends the progress overlay that both screen bases put over a view during a request.
 * showForRequest creates an overlay and returns it for the caller to keep. finishWithCheckmark
 * switches that overlay to a check-mark image and hides it after a delay. showErrorTip reuses the
 * caller's stored overlay while it is still shown, or replaces it, and turns it into a red text
 * tip.
 */
#include "base/RequestOverlay.h"

#include "platform/hud/ProgressHUD.h"
#include "platform/ui/Bundle.h"

#include <QLabel>
#include <QPixmap>

namespace RequestOverlay {

platform::ProgressHUD *showForRequest(QWidget *view, platform::HUDDelegate *delegate)
{
    platform::ProgressHUD *hud = platform::ProgressHUD::showHUDAddedTo(view, true);
    hud->setColor(QColor::fromRgbF(0.23f, 0.5f, 0.82f, 0.9f));
    hud->setDimBackground(true);
    hud->setDelegate(delegate);
    return hud;
}

void finishWithCheckmark(platform::ProgressHUD *hud)
{
    // Callers pass a QPointer, which reads null once the overlay is deleted; there is then nothing
    // to finish.
    if (!hud)
        return;
    auto *checkmark = new QLabel;
    checkmark->setPixmap(QPixmap::fromImage(platform::Bundle::image(QStringLiteral("images/HUD-Checkmark.png"))));
    hud->setCustomView(checkmark);
    hud->setMode(platform::ProgressHUD::Mode::CustomView);
    hud->hide(true, 2.0);
}

void showErrorTip(QPointer<platform::ProgressHUD> &hud, QWidget *view, const QString &message,
                  const std::optional<QFont> &labelFont)
{
    // An overlay that is hidden but not yet deleted is not reused; a fresh one replaces it in the
    // caller's pointer.
    if (!hud || !hud->isShown()) {
        hud = platform::ProgressHUD::showHUDAddedTo(view, true);
    }
    hud->setMode(platform::ProgressHUD::Mode::Text);
    hud->setColor(Qt::red);
    hud->setLabelText(message);
    if (labelFont)
        hud->setLabelFont(*labelFont);
    hud->setMargin(10);
    hud->setRemoveFromSuperViewOnHide(true);
    hud->hide(true, 3.0);
}

} // namespace RequestOverlay
