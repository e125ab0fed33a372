/*
 * Keeps a stack of shared screens and decides which screen's view sits in the content area under
 * the bar. Push and pop change m_stack and move popped screens into m_leaving, and then settle()
 * runs the appearance calls. Covered and leaving screens are told they disappear, the top is told
 * it appears or not according to this controller's own appearance, and then views are placed and
 * the bar refreshed. Leaving screens are dropped once they report Disappeared, and a zero-delay
 * timer holds their last references. This controller's own appearance callbacks call settle() as
 * well, so the stack follows them.
 */
#include "platform/ui/NavigationController.h"

#include "platform/ui/NavigationItem.h"

#include <QEvent>
#include <QTimer>

namespace platform {

NavigationController::NavigationController(std::shared_ptr<ViewController> root, QObject *parent)
    : ViewController(parent)
{
    // A null root leaves the stack empty, and topViewController() then returns null.
    if (root) {
        root->m_navigationController = this;
        m_stack.append(std::move(root));
    }
}

NavigationController::~NavigationController()
{
    // Screens that outlive this controller get their views taken out of its widget tree and their
    // back pointer cleared.
    for (const auto &c : m_stack + m_leaving) {
        if (c->isViewLoaded())
            c->view()->setParent(nullptr);
        c->m_navigationController = nullptr;
    }
}

void NavigationController::loadView()
{
    auto *v = new QWidget;
    v->resize(defaultViewSize());
    m_bar = new NavigationBar(v);
    m_content = new QWidget(v);
    m_content->setObjectName(QStringLiteral("navigationContent"));
    m_barShadow = new NavigationBarShadow(v);
    // The bar's back button pops the top screen with animation.
    connect(m_bar, &NavigationBar::backRequested, this, [this] { popViewControllerAnimated(true); });
    // Watching the root view's resize events keeps the bar, shadow, content area and top view
    // sized to it.
    v->installEventFilter(this);
    setView(v);
    if (ViewController *top = topViewController())
        show(top);
    refreshBar();
    relayout();
}

NavigationBar *NavigationController::navigationBar()
{
    // Calling view() makes sure loadView() has run, so m_bar is set before it is returned.
    view();
    return m_bar;
}

void NavigationController::setNavigationBarHidden(bool hidden, bool)
{
    m_barHidden = hidden;
    // Before the view exists only the flag is kept; loadView() applies it through relayout().
    if (isViewLoaded()) {
        m_bar->setVisible(!hidden);
        relayout();
    }
}

bool NavigationController::eventFilter(QObject *watched, QEvent *event)
{
    if (isViewLoaded() && watched == view() && event->type() == QEvent::Resize)
        relayout();
    // Returns false so the resize still reaches the view itself.
    return false;
}

void NavigationController::relayout()
{
    QWidget *v = view();
    // Example: a 320x568 view gives a content area at 0,44 of 320x524 with the bar shown, and at
    // 0,0 of 320x568 with it hidden.
    const int top = m_barHidden ? 0 : NavigationBar::kHeight;
    m_bar->setGeometry(0, 0, v->width(), NavigationBar::kHeight);
    m_bar->setVisible(!m_barHidden);
    m_content->setGeometry(0, top, v->width(), v->height() - top);
    // The shadow lies on the content's top row, which keeps its place and size.
    m_barShadow->setGeometry(0, NavigationBar::kHeight, v->width(), NavigationBarShadow::kHeight);
    m_barShadow->setVisible(!m_barHidden);
    if (ViewController *c = topViewController(); c && c->isViewLoaded())
        c->view()->setGeometry(m_content->rect());
}

void NavigationController::show(ViewController *controller)
{
    QWidget *v = controller->view();
    if (v->parentWidget() != m_content)
        v->setParent(m_content);
    v->setGeometry(m_content->rect());
    v->show();
    v->raise();
}

void NavigationController::refreshBar()
{
    if (!isViewLoaded())
        return;
    ViewController *top = topViewController();
    BarButtonItem *back = nullptr;
    // A back item exists only when there are two or more screens, and it comes from the screen
    // just below the top.
    if (m_stack.size() > 1) {
        ViewController *previous = m_stack.at(m_stack.size() - 2).get();
        back = previous->navigationItem()->backBarButtonItem();
        if (!back) {
            // Default back item: the previous screen's title, or "Back".
            const QString t = previous->navigationItem()->title();
            // The default item is stored on the previous screen's navigation item, which becomes
            // its parent, so it is made once and reused on later refreshes.
            auto *item = new BarButtonItem(t.isEmpty() ? QStringLiteral("Back") : t, BarButtonItem::Style::Plain,
                                           previous->navigationItem());
            previous->navigationItem()->setBackBarButtonItem(item);
            back = item;
        }
    }
    m_bar->setItems(top ? top->navigationItem() : nullptr, back);
}

ViewController *NavigationController::topViewController() const
{
    return m_stack.isEmpty() ? nullptr : m_stack.last().get();
}

ViewController *NavigationController::visibleViewController() const
{
    ViewController *top = topViewController();
    if (top && top->presentedViewController())
        return top->presentedViewController();
    return top;
}

QList<std::shared_ptr<ViewController>> NavigationController::coveredAndLeaving() const
{
    // Every screen except the top, followed by the popped screens that have not finished
    // disappearing.
    QList<std::shared_ptr<ViewController>> list = m_stack.mid(0, m_stack.size() - 1);
    list += m_leaving;
    return list;
}

void NavigationController::settle(bool animated)
{
    // A screen may push or pop from inside the callbacks below: its change is left to the
    // running pass, which starts over with the new top instead of showing the old one.
    if (m_settling) {
        // The nested change has already altered m_stack; the outer pass sees m_restack and repeats
        // with the new top.
        m_restack = true;
        return;
    }
    m_settling = true;
    do {
        m_restack = false;
        // The pass holds its own shared reference to the top, so a pop inside the callbacks cannot
        // free it mid-pass.
        const std::shared_ptr<ViewController> top = m_stack.isEmpty() ? nullptr : m_stack.last();
        if (top)
            top->view();   // loads it first, as the platform does
        const Appearance state = appearance();
        const bool showing = state == Appearance::Appearing || state == Appearance::Appeared;
        // The controller's own state decides. Appearing or Appeared shows the top, and only the
        // settled states Appeared and Disappeared also run the end calls and release leaving
        // screens. For example, during viewWillAppear the top gets beginAppearance(true) and gets
        // its end call only from the later viewDidAppear pass.
        const bool steady = state == Appearance::Appeared || state == Appearance::Disappeared;
        const QList<std::shared_ptr<ViewController>> others = coveredAndLeaving();
        for (const auto &c : others)
            c->beginAppearance(false, animated);
        // continue goes to the while test, which sees m_restack and starts a fresh pass with the
        // current stack.
        if (m_restack)
            continue;
        if (top)
            top->beginAppearance(showing, animated);
        if (m_restack)
            continue;
        placeViews(top.get());
        if (steady) {
            for (const auto &c : others)
                c->endAppearance(false, animated);
            if (top)
                top->endAppearance(showing, animated);
            // Runs after the end calls, so leaving screens have reached Disappeared by the time
            // they are checked.
            releaseLeaving();
        }
    } while (m_restack);
    m_settling = false;
    // Emitted once, after all nested pushes and pops have settled.
    emit stackChanged();
}

void NavigationController::placeViews(ViewController *top)
{
    if (!isViewLoaded())
        return;
    for (const auto &c : coveredAndLeaving()) {
        // Only views currently inside the content area are removed; the top is skipped.
        if (c.get() != top && c->isViewLoaded() && c->view()->parentWidget() == m_content) {
            c->view()->hide();
            c->view()->setParent(nullptr);
        }
    }
    if (top)
        show(top);
    refreshBar();
    relayout();
}

void NavigationController::releaseLeaving()
{
    QList<std::shared_ptr<ViewController>> released;
    for (auto it = m_leaving.begin(); it != m_leaving.end();) {
        // Screens that have not yet reached Disappeared stay in m_leaving until a later settled
        // pass.
        if ((*it)->appearance() == Appearance::Disappeared) {
            (*it)->m_navigationController = nullptr;
            released << *it;
            it = m_leaving.erase(it);
        } else {
            ++it;
        }
    }
    if (!released.isEmpty())
        releaseLater(std::move(released));
}

void NavigationController::leave(QList<std::shared_ptr<ViewController>> popped)
{
    for (auto &c : popped) {
        // A screen already leaving is not listed twice.
        if (!m_leaving.contains(c))
            m_leaving << std::move(c);
    }
}

void NavigationController::pushViewController(std::shared_ptr<ViewController> controller, bool animated)
{
    // Null screens and screens already on the stack are ignored.
    if (!controller || m_stack.contains(controller))
        return;
    controller->m_navigationController = this;
    // A screen pushed again while still leaving is taken out of m_leaving so it is not released.
    m_leaving.removeAll(controller);
    m_stack.append(std::move(controller));
    settle(animated);
}

std::shared_ptr<ViewController> NavigationController::popViewControllerAnimated(bool animated)
{
    // The root cannot be popped; with one screen or none this returns null.
    if (m_stack.size() <= 1)
        return {};
    std::shared_ptr<ViewController> popped = m_stack.takeLast();
    leave({popped});
    settle(animated);
    return popped;
}

QList<std::shared_ptr<ViewController>> NavigationController::popToViewController(ViewController *target,
                                                                                 bool animated)
{
    int index = -1;
    for (int i = 0; i < m_stack.size(); ++i) {
        if (m_stack.at(i).get() == target)
            index = i;
    }
    // A target that is not on the stack, or is already the top, pops nothing and returns an empty
    // list.
    if (index < 0 || index == m_stack.size() - 1)
        return {};
    // Example: with a stack of A, B, C, D and target B at index 1, C and D are popped and A, B
    // remain.
    QList<std::shared_ptr<ViewController>> popped = m_stack.mid(index + 1);
    m_stack.resize(index + 1);
    leave(popped);
    settle(animated);
    return popped;
}

QList<std::shared_ptr<ViewController>> NavigationController::popToRootViewControllerAnimated(bool animated)
{
    if (m_stack.isEmpty())
        return {};
    // If the root is already the top, this returns an empty list.
    return popToViewController(m_stack.first().get(), animated);
}

void NavigationController::releaseLater(QList<std::shared_ptr<ViewController>> released)
{
    // Keeps popped screens alive until the event that popped them has been handled.
    QTimer::singleShot(0, this, [released = std::move(released)] {});
}

// The stack's screens follow the stack's own appearance.
void NavigationController::viewWillAppear(bool animated)
{
    settle(animated);
}

void NavigationController::viewDidAppear(bool animated)
{
    settle(animated);
}

void NavigationController::viewWillDisappear(bool animated)
{
    settle(animated);
}

void NavigationController::viewDidDisappear(bool animated)
{
    settle(animated);
}

} // namespace platform
