/*
 * Manages a screen's lazily built view, its appearance states and modal presentation. Presenting
 * and dismissing link and unlink the presenter and the presented screen. They wrap the window's
 * modal show or hide in begin and end appearance calls for the covered and presented screens.
 * Those calls drop repeated steps, so each hook fires once per transition.
 */
#include "platform/ui/ViewController.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

#include <QTimer>

namespace platform {

ViewController::ViewController(QObject *parent)
    : QObject(parent)
{
}

ViewController::~ViewController()
{
    // QPointer yields null if the widget was already destroyed elsewhere, and deleting null does
    // nothing.
    delete m_view.data();
}

QWidget *ViewController::view()
{
    if (!m_view) {
        loadView();
        // A loadView override that sets no view still gets a plain widget, so viewDidLoad and
        // callers always see one.
        if (!m_view)
            setView(new QWidget);
        viewDidLoad();
    }
    return m_view;
}

void ViewController::setView(QWidget *view)
{
    // Replacing the view deletes the old one; setting the same widget again keeps it alive.
    if (m_view && m_view != view)
        delete m_view.data();
    m_view = view;
    if (view && view->size() != defaultViewSize() && view->geometry().isEmpty())
        view->resize(defaultViewSize());
}

void ViewController::loadView()
{
    auto *v = new QWidget;
    v->setAttribute(Qt::WA_StyledBackground);
    v->resize(defaultViewSize());
    setView(v);
}

QSize ViewController::defaultViewSize()
{
    return Screen::bounds().toSize();
}

void ViewController::setTitle(const QString &title)
{
    m_title = title;
    navigationItem()->setTitle(title);
}

NavigationItem *ViewController::navigationItem()
{
    if (!m_navigationItem)
        m_navigationItem = new NavigationItem(this);
    return m_navigationItem;
}

NavigationController *ViewController::navigationController() const
{
    if (m_navigationController)
        return m_navigationController;
    // A presented screen outside any stack reports its presenter's stack, recursively up the
    // presentation chain.
    if (m_presenting)
        return m_presenting->navigationController();
    return nullptr;
}

void ViewController::beginAppearance(bool appearing, bool animated)
{
    if (appearing) {
        if (m_appearance == Appearance::Appearing || m_appearance == Appearance::Appeared)
            return;
        m_appearance = Appearance::Appearing;
        viewWillAppear(animated);
    } else {
        if (m_appearance == Appearance::Disappearing || m_appearance == Appearance::Disappeared)
            return;
        m_appearance = Appearance::Disappearing;
        viewWillDisappear(animated);
    }
}

void ViewController::endAppearance(bool appearing, bool animated)
{
    const Appearance begun = appearing ? Appearance::Appearing : Appearance::Disappearing;
    const Appearance done = appearing ? Appearance::Appeared : Appearance::Disappeared;
    if (m_appearance == done)
        return;
    // Ending a step that was never begun, such as endAppearance(true) from Disappeared, first runs
    // viewWillAppear and then viewDidAppear.
    if (m_appearance != begun)
        beginAppearance(appearing, animated);
    // The will-callback may have turned the screen round again; only a begun step ends.
    if (m_appearance != begun)
        return;
    m_appearance = done;
    if (appearing)
        viewDidAppear(animated);
    else
        viewDidDisappear(animated);
}

ViewController *ViewController::coveredController()
{
    // A full-screen presentation covers the whole stack the presenter is in.
    if (NavigationController *nav = navigationController(); nav && !m_presenting)
        return nav;
    return this;
}

void ViewController::presentViewController(std::shared_ptr<ViewController> controller, bool animated,
                                           std::function<void()> completion)
{
    Window *window = Window::keyWindow();
    // With a null controller, a screen already presented here, or no key window, nothing happens
    // and completion is never called.
    if (!controller || m_presented || !window)
        return;
    m_presented = std::move(controller);
    m_presented->m_presenting = this;
    QWidget *v = m_presented->view();
    ViewController *covered = coveredController();
    // The will-callbacks run before the modal is shown and the did-callbacks after it, with the
    // covered screen first each time.
    covered->beginAppearance(false, animated);
    m_presented->beginAppearance(true, animated);
    window->showModal(v);
    covered->endAppearance(false, animated);
    m_presented->endAppearance(true, animated);
    if (completion)
        completion();
}

void ViewController::dismissViewControllerAnimated(bool animated, std::function<void()> completion)
{
    // Either side may ask: the presenter for its presented screen, or the presented one itself.
    ViewController *presenter = m_presented ? this : m_presenting;
    // On a screen that neither presents nor is presented, this returns without calling completion.
    if (!presenter || !presenter->m_presented)
        return;
    // Moving out of m_presented clears it before any callback runs, so a nested dismiss from those
    // callbacks finds nothing to do.
    std::shared_ptr<ViewController> presented = std::move(presenter->m_presented);
    ViewController *covered = presenter->coveredController();
    presented->beginAppearance(false, animated);
    covered->beginAppearance(true, animated);
    if (Window *window = Window::keyWindow())
        window->hideModal(presented->view());
    presented->endAppearance(false, animated);
    covered->endAppearance(true, animated);
    presented->m_presenting = nullptr;
    // The presented screen may be the caller: release it once the call has returned.
    QTimer::singleShot(0, presenter, [presented, completion] {
        if (completion)
            completion();
    });
}

} // namespace platform
