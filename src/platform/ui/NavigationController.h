#pragma once

#include "platform/ui/NavigationBar.h"
#include "platform/ui/ViewController.h"

#include <QList>

#include <memory>

namespace platform {

// A stack of screens under a navigation bar. The stack holds its screens; a popped screen
// is released once the current event has been handled, so it may pop itself.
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
    void transition(ViewController *from, ViewController *to, bool animated);
    void releaseLater(QList<std::shared_ptr<ViewController>> released);
    bool isShown() const;

    QList<std::shared_ptr<ViewController>> m_stack;
    NavigationBar *m_bar = nullptr;
    QWidget *m_content = nullptr;
    bool m_barHidden = false;
    bool m_appeared = false;
};

} // namespace platform
