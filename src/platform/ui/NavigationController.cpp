#include "platform/ui/NavigationController.h"

#include "platform/ui/NavigationItem.h"

#include <QEvent>
#include <QTimer>

namespace platform {

NavigationController::NavigationController(std::shared_ptr<ViewController> root, QObject *parent)
    : ViewController(parent)
{
    if (root) {
        root->m_navigationController = this;
        m_stack.append(std::move(root));
    }
}

NavigationController::~NavigationController()
{
    for (const auto &c : std::as_const(m_stack)) {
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
    connect(m_bar, &NavigationBar::backRequested, this, [this] { popViewControllerAnimated(true); });
    v->installEventFilter(this);
    setView(v);
    if (ViewController *top = topViewController())
        show(top);
    refreshBar();
    relayout();
}

NavigationBar *NavigationController::navigationBar()
{
    view();
    return m_bar;
}

void NavigationController::setNavigationBarHidden(bool hidden, bool)
{
    m_barHidden = hidden;
    if (isViewLoaded()) {
        m_bar->setVisible(!hidden);
        relayout();
    }
}

bool NavigationController::eventFilter(QObject *watched, QEvent *event)
{
    if (isViewLoaded() && watched == view() && event->type() == QEvent::Resize)
        relayout();
    return false;
}

void NavigationController::relayout()
{
    QWidget *v = view();
    const int top = m_barHidden ? 0 : NavigationBar::kHeight;
    m_bar->setGeometry(0, 0, v->width(), NavigationBar::kHeight);
    m_bar->setVisible(!m_barHidden);
    m_content->setGeometry(0, top, v->width(), v->height() - top);
    if (ViewController *c = topViewController(); c && c->isViewLoaded())
        c->view()->setGeometry(m_content->rect());
}

void NavigationController::show(ViewController *controller)
{
    QWidget *v = controller->view();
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
    if (m_stack.size() > 1) {
        ViewController *previous = m_stack.at(m_stack.size() - 2).get();
        back = previous->navigationItem()->backBarButtonItem();
        if (!back) {
            // Default back item: the previous screen's title, or "Back".
            const QString t = previous->navigationItem()->title();
            auto *item = new BarButtonItem(t.isEmpty() ? QStringLiteral("Back") : t, BarButtonItem::Style::Plain,
                                           previous->navigationItem());
            previous->navigationItem()->setBackBarButtonItem(item);
            back = item;
        }
    }
    m_bar->setItems(top ? top->navigationItem() : nullptr, back);
}

bool NavigationController::isShown() const
{
    return m_appeared;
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

void NavigationController::transition(ViewController *from, ViewController *to, bool animated)
{
    const bool live = isShown();
    if (to)
        to->view();   // loads it first, as the platform does
    if (live && from)
        from->beginAppearance(false, animated);
    if (live && to)
        to->beginAppearance(true, animated);
    if (isViewLoaded()) {
        if (from && from->isViewLoaded()) {
            from->view()->hide();
            from->view()->setParent(nullptr);
        }
        if (to)
            show(to);
        refreshBar();
        relayout();
    }
    if (live && from)
        from->endAppearance(false, animated);
    if (live && to)
        to->endAppearance(true, animated);
    emit stackChanged();
}

void NavigationController::pushViewController(std::shared_ptr<ViewController> controller, bool animated)
{
    if (!controller || m_stack.contains(controller))
        return;
    ViewController *from = topViewController();
    controller->m_navigationController = this;
    m_stack.append(controller);
    transition(from, controller.get(), animated);
}

std::shared_ptr<ViewController> NavigationController::popViewControllerAnimated(bool animated)
{
    if (m_stack.size() <= 1)
        return {};
    std::shared_ptr<ViewController> popped = m_stack.takeLast();
    transition(popped.get(), topViewController(), animated);
    popped->m_navigationController = nullptr;
    releaseLater({popped});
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
    if (index < 0 || index == m_stack.size() - 1)
        return {};
    ViewController *from = topViewController();
    QList<std::shared_ptr<ViewController>> popped = m_stack.mid(index + 1);
    m_stack.resize(index + 1);
    transition(from, target, animated);
    for (const auto &c : popped) {
        c->m_navigationController = nullptr;
        if (c->isViewLoaded())
            c->view()->setParent(nullptr);
    }
    releaseLater(popped);
    return popped;
}

QList<std::shared_ptr<ViewController>> NavigationController::popToRootViewControllerAnimated(bool animated)
{
    if (m_stack.isEmpty())
        return {};
    return popToViewController(m_stack.first().get(), animated);
}

void NavigationController::releaseLater(QList<std::shared_ptr<ViewController>> released)
{
    // Keeps popped screens alive until the event that popped them has been handled.
    QTimer::singleShot(0, this, [released = std::move(released)] {});
}

void NavigationController::viewWillAppear(bool animated)
{
    if (ViewController *top = topViewController())
        top->beginAppearance(true, animated);
}

void NavigationController::viewDidAppear(bool animated)
{
    m_appeared = true;
    if (ViewController *top = topViewController())
        top->endAppearance(true, animated);
}

void NavigationController::viewWillDisappear(bool animated)
{
    if (ViewController *top = topViewController())
        top->beginAppearance(false, animated);
}

void NavigationController::viewDidDisappear(bool animated)
{
    m_appeared = false;
    if (ViewController *top = topViewController())
        top->endAppearance(false, animated);
}

} // namespace platform
