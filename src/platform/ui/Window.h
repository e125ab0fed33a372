#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

namespace platform {

class ViewController;

// The application's one window, sized as the device's screen. Overlays (alerts, progress,
// modal screens) are children of the window above the root screen.
class Window : public QWidget
{
    Q_OBJECT
public:
    explicit Window(const QRect &frame);
    ~Window() override;

    void setRootViewController(std::shared_ptr<ViewController> controller);
    ViewController *rootViewController() const { return m_root.get(); }

    void setBackgroundColor(const QColor &color);
    void makeKeyAndVisible();
    static Window *keyWindow();

    // Shows a modal screen's view over everything; hideModal takes it away again.
    void showModal(QWidget *view);
    void hideModal(QWidget *view);
    // Adds an overlay (alert, progress) above the screens.
    void addOverlay(QWidget *overlay);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    std::shared_ptr<ViewController> m_root;
    QList<QPointer<QWidget>> m_modals;
    bool m_rootAppeared = false;
};

} // namespace platform
