#pragma once

#include "platform/ui/NavigationBar.h"
#include "platform/ui/ViewController.h"

#include <QList>

#include <memory>

namespace platform {

// A stack of screens under a navigation bar. The stack holds its screens; a popped screen
// is released once the current event has been handled, so it may pop itself. A screen may
// also push or pop from inside its appearance callbacks: the stack as it stands after them
// decides what is shown, and only the top screen's view is in the content area.
class NavigationController : public ViewController
{
    Q_OBJECT
public:
    explicit NavigationController(std::shared_ptr<ViewController> root, QObject *parent = nullptr);
    ~NavigationController() override;

    NavigationBar *navigationBar();
    bool isNavigationBarHidden() const { return m_barHidden; }
    void setNavigationBarHidden(bool hidden, bool animated = false);

    void pushViewController(std::shared_ptr<ViewController> controller, bool animated);
    std::shared_ptr<ViewController> popViewControllerAnimated(bool animated);
    QList<std::shared_ptr<ViewController>> popToRootViewControllerAnimated(bool animated);
    QList<std::shared_ptr<ViewController>> popToViewController(ViewController *controller, bool animated);

    const QList<std::shared_ptr<ViewController>> &viewControllers() const { return m_stack; }
    ViewController *topViewController() const;
    ViewController *visibleViewController() const;

    // The area below the bar in which screens are shown.
    QWidget *contentArea() const { return m_content; }

signals:
    void stackChanged();

protected:
    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void show(ViewController *controller);
    void relayout();
    void refreshBar();
    void settle(bool animated);
    void placeViews(ViewController *top);
    QList<std::shared_ptr<ViewController>> coveredAndLeaving() const;
    void leave(QList<std::shared_ptr<ViewController>> popped);
    void releaseLeaving();
    void releaseLater(QList<std::shared_ptr<ViewController>> released);

    QList<std::shared_ptr<ViewController>> m_stack;
    // Popped screens until they have disappeared.
    QList<std::shared_ptr<ViewController>> m_leaving;
    NavigationBar *m_bar = nullptr;
    NavigationBarShadow *m_barShadow = nullptr;
    QWidget *m_content = nullptr;
    bool m_barHidden = false;
    bool m_settling = false;
    bool m_restack = false;
};

} // namespace platform
