#pragma once

#include "platform/share/ShareKit.h"

#include <QPushButton>
#include <QWidget>

namespace platform {

// The share sheet: one button per platform, by its name, and a cancel button, over a
// dimmed window. It closes itself on any choice and reports exactly one outcome.
class ShareMenu : public QWidget
{
    Q_OBJECT
public:
    ShareMenu(const ShareContent &content, const QStringList &platformIds, const ShareMenuOptions &options,
              const ShareListeners &listeners, QWidget *parent = nullptr);

    QStringList platformIds() const { return m_platformIds; }
    ShareContent content() const { return m_content; }
    QPushButton *buttonForPlatform(const QString &platformId) const;
    QPushButton *cancelButton() const { return m_cancel; }

    void choose(const QString &platformId);
    void cancel();
    // Closes without reporting (a newer menu replaces this one).
    void dismiss();
    bool isDismissed() const { return m_dismissed; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void layoutSheet();

    ShareContent m_content;
    QStringList m_platformIds;
    ShareMenuOptions m_options;
    ShareListeners m_listeners;
    QWidget *m_sheet;
    QList<QPushButton *> m_buttons;
    QPushButton *m_cancel;
    bool m_dismissed = false;
};

} // namespace platform
