/*
 * Hosts one root controller's view plus modal and overlay widgets as children of a single
 * fixed-size window. The root view is attached full-size and lowered beneath everything else,
 * either when the window is first shown or, if it is already visible, as soon as it is set. Modals
 * are tracked so that resizes keep them full-size; overlays are not tracked. The last window made
 * key is remembered through a guarded pointer.
 */
#include "platform/ui/Window.h"

#include "platform/ui/Bundle.h"
#include "platform/ui/FirstFrameProbe.h"
#include "platform/ui/ViewController.h"

namespace platform {

namespace {
// QPointer turns null when the window is destroyed, so keyWindow() then returns null.
QPointer<Window> g_keyWindow;
}

Window::Window(const QRect &frame)
{
    setAttribute(Qt::WA_StyledBackground);
    setFixedSize(frame.size());
    setWindowTitle(Bundle::displayName());
}

Window::~Window()
{
    // Detaching the root view keeps it from being deleted along with the window's children.
    if (m_root && m_root->isViewLoaded())
        m_root->view()->setParent(nullptr);
}

void Window::setRootViewController(std::shared_ptr<ViewController> controller)
{
    if (m_root && m_root->isViewLoaded())
        m_root->view()->setParent(nullptr);
    m_root = std::move(controller);
    if (m_root && isVisible()) {
        QWidget *v = m_root->view();
        v->setParent(this);
        v->setGeometry(rect());
        v->show();
        v->lower();
    }
}

void Window::setBackgroundColor(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
    setAutoFillBackground(true);
}

void Window::makeKeyAndVisible()
{
    g_keyWindow = this;
    FirstFrameProbe::watch(this);
    // The appearance calls bracket the first show only; later calls just show the window.
    if (m_root && !m_rootAppeared) {
        QWidget *v = m_root->view();
        v->setParent(this);
        v->setGeometry(rect());
        v->lower();
        m_root->beginAppearance(true, false);
        show();
        v->show();
        m_rootAppeared = true;
        m_root->endAppearance(true, false);
    } else {
        show();
    }
}

Window *Window::keyWindow()
{
    return g_keyWindow;
}

void Window::showModal(QWidget *view)
{
    view->setParent(this);
    view->setGeometry(rect());
    view->show();
    view->raise();
    m_modals.append(view);
}

void Window::hideModal(QWidget *view)
{
    m_modals.removeAll(view);
    view->hide();
    view->setParent(nullptr);
}

void Window::addOverlay(QWidget *overlay)
{
    overlay->setParent(this);
    overlay->show();
    overlay->raise();
}

void Window::resizeEvent(QResizeEvent *)
{
    if (m_root && m_root->isViewLoaded())
        m_root->view()->setGeometry(rect());
    for (const auto &m : std::as_const(m_modals)) {
        if (m)
            m->setGeometry(rect());
    }
}

} // namespace platform
