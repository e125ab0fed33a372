#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace platform {

class NavigationController;
class NavigationItem;

// A screen: owns a lazily built view and receives the life-cycle calls.
// Screens are shared (std::shared_ptr): the navigation stack holds the ones it shows,
// and whoever reuses a screen keeps its own reference.
class ViewController : public QObject, public std::enable_shared_from_this<ViewController>
{
    Q_OBJECT
public:
    explicit ViewController(QObject *parent = nullptr);
    ~ViewController() override;

    // Builds the view on first use (loadView, then viewDidLoad).
    QWidget *view();
    bool isViewLoaded() const { return m_view != nullptr; }

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    NavigationItem *navigationItem();

    // The stack this screen is in, or null.
    NavigationController *navigationController() const;

    // Modal presentation over the whole window.
    void presentViewController(std::shared_ptr<ViewController> controller, bool animated,
                               std::function<void()> completion = {});
    void dismissViewControllerAnimated(bool animated, std::function<void()> completion = {});
    ViewController *presentedViewController() const { return m_presented.get(); }
    ViewController *presentingViewController() const { return m_presenting; }

    // Orientations the screen supports (bit mask; phones use 30 for all four).
    virtual int supportedInterfaceOrientations() const { return 2; }

    // Where the screen is in its appearance: every willAppear is followed by didAppear or by
    // willDisappear and didDisappear, and every willDisappear by didDisappear or by willAppear
    // and didAppear, as the phone's containers call them.
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };
    Appearance appearance() const { return m_appearance; }

    // Called by containers; screens override the protected hooks instead. A call that would
    // repeat the current step does nothing, and ending a step not begun begins it first.
    void beginAppearance(bool appearing, bool animated);
    void endAppearance(bool appearing, bool animated);

    // The window content area size for views built before they are placed.
    static QSize defaultViewSize();

protected:
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) {}
    virtual void viewDidAppear(bool animated) {}
    virtual void viewWillDisappear(bool animated) {}
    virtual void viewDidDisappear(bool animated) {}
    virtual void didReceiveMemoryWarning() {}
    void setView(QWidget *view);

private:
    friend class NavigationController;
    ViewController *coveredController();
    QPointer<QWidget> m_view;
    QString m_title;
    NavigationItem *m_navigationItem = nullptr;
    QPointer<NavigationController> m_navigationController;
    std::shared_ptr<ViewController> m_presented;
    ViewController *m_presenting = nullptr;
    Appearance m_appearance = Appearance::Disappeared;
};

} // namespace platform
