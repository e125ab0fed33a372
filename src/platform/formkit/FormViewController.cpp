/*
 * Drives a form screen: it observes one root, builds a FormTableView when its view loads, and
 * turns taps on rows into navigation, pickers or calls of its own members. Root changes, whether
 * from setRoot or from the root's observer callbacks, reach the table only after loadView has made
 * it. Until then they are kept in m_root, and the table reads that root when it is created. A tap
 * goes from the table to selectElement and then to one of: a nested screen, a picker, or the
 * element's own callback and named action. The named action is found by name among the subclass's
 * meta-methods.
 */
#include "platform/formkit/FormViewController.h"

#include "platform/formkit/FormColors.h"
#include "platform/formkit/FormControllerRegistry.h"
#include "platform/formkit/FormPickers.h"
#include "platform/formkit/FormRowWidget.h"
#include "platform/formkit/FormTableView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SystemLog.h"

#include <QMetaMethod>
#include <QVBoxLayout>

namespace platform {

namespace {

// "onLogin:" and "onLogin" both name the member onLogin.
QByteArray memberName(const QString &actionName)
{
    // All trailing colons are dropped, so "onLogin::" also gives onLogin. The result is Latin-1
    // bytes because it is compared with QMetaMethod::name(), a QByteArray.
    QString name = actionName.trimmed();
    while (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    return name.toLatin1();
}

} // namespace

FormViewController::FormViewController(QObject *parent)
    : ViewController(parent)
{
}

FormViewController::~FormViewController()
{
    // Leaves the root's observers so the root no longer calls back into a screen that is being
    // destroyed.
    if (m_root)
        m_root->removeObserver(this);
}

bool FormViewController::initWithRoot(FormRootPtr root)
{
    if (!root)
        return false;
    setRoot(std::move(root));
    return true;
}

void FormViewController::setRoot(FormRootPtr root)
{
    // Observer registration moves from the old root to the new one. A null root empties the table
    // but keeps the title the screen already had.
    if (m_root)
        m_root->removeObserver(this);
    m_root = std::move(root);
    if (m_root) {
        m_root->addObserver(this);
        setTitle(m_root->title());
    }
    reloadData();
}

void FormViewController::loadView()
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("formView"));
    fillBackground(view, Qt::white);
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    // Taps reach selectElement through the table's callback. The setRoot call below fills the
    // table with any root given before the view existed.
    m_table = new FormTableView([this](FormElement &element) { selectElement(element); }, view);
    m_table->setObjectName(QStringLiteral("formTable"));
    layout->addWidget(m_table);
    setView(view);
    m_table->setRoot(m_root);
}

void FormViewController::reloadData()
{
    // Before loadView there is no table; loadView reads m_root when it creates one.
    if (m_table)
        m_table->setRoot(m_root);
}

FormRowWidget *FormViewController::rowForElement(const FormElement *element) const
{
    return m_table ? m_table->rowForElement(element) : nullptr;
}

bool FormViewController::scrollToElement(const FormElement *element, bool animated)
{
    return m_table && m_table->scrollToElement(element, animated);
}

void FormViewController::formElementChanged(FormElement *element)
{
    if (m_table)
        m_table->elementChanged(element);
}

void FormViewController::formStructureChanged()
{
    reloadData();
}

void FormViewController::selectElement(FormElement &element)
{
    // This strong reference keeps the element alive while its callbacks or action run, even if
    // they remove it from the root.
    FormElementPtr keep = element.shared_from_this();
    // The order matters: a root is tested first, so a nested root never reaches the picker or
    // action branches. Only plain elements run both onSelected and the named action, in that
    // order.
    if (auto nested = std::dynamic_pointer_cast<FormRoot>(keep)) {
        displayViewControllerForRoot(nested);
        return;
    }
    if (auto *choice = dynamic_cast<FormChoiceElement *>(&element)) {
        showChoicePicker(*choice);
        return;
    }
    if (auto *date = dynamic_cast<FormDateElement *>(&element)) {
        showDatePicker(*date);
        return;
    }
    if (element.onSelected())
        element.onSelected()(element);
    if (!element.actionName().isEmpty())
        performAction(element.actionName(), &element);
}

void FormViewController::showChoicePicker(FormChoiceElement &choice)
{
    if (!isViewLoaded())
        return;
    auto keep = std::static_pointer_cast<FormChoiceElement>(choice.shared_from_this());
    QPointer<FormViewController> self(this);
    new FormChoicePicker(view(), choice.title(), choice.items(), choice.selected(), [self, keep](int position) {
        // The picker may answer after the screen is gone. The element stays alive through keep,
        // but nothing is done in that case.
        if (!self)
            return;
        keep->setSelected(position);
        if (keep->onValueChanged())
            keep->onValueChanged()(*keep);
        // The screen is checked again because onValueChanged may have destroyed it.
        if (self && !keep->actionName().isEmpty())
            self->performAction(keep->actionName(), keep.get());
    });
}

void FormViewController::showDatePicker(FormDateElement &date)
{
    if (!isViewLoaded())
        return;
    auto keep = std::static_pointer_cast<FormDateElement>(date.shared_from_this());
    QPointer<FormViewController> self(this);
    new FormDatePicker(view(), date.title(), date.dateValue(), [self, keep](const QDate &chosen) {
        // Same guard as the choice picker: the chosen date is dropped when the screen has gone
        // before the picker answers.
        if (!self)
            return;
        keep->setDateValue(chosen);
        if (keep->onSelected())
            keep->onSelected()(*keep);
        if (self && !keep->actionName().isEmpty())
            self->performAction(keep->actionName(), keep.get());
    });
}

void FormViewController::displayViewControllerForRoot(const FormRootPtr &root)
{
    // When the registry gives no controller, nothing is shown and nothing is logged.
    std::shared_ptr<FormViewController> controller = FormControllerRegistry::controllerForRoot(root);
    if (!controller)
        return;
    if (NavigationController *navigation = navigationController())
        navigation->pushViewController(controller, true);
    else
        systemLog(QStringLiteral("form root \"%1\" cannot be shown: the screen is in no navigation stack")
                      .arg(root ? root->title() : QString()));
}

bool FormViewController::performAction(const QString &actionName, FormElement *element)
{
    const QByteArray name = memberName(actionName);
    const QMetaObject *meta = metaObject();
    // Members of the most derived class come last: look from there up, but only among the
    // screen classes' own members (a definition never reaches deleteLater and the like).
    const int firstOwn = FormViewController::staticMetaObject.methodCount();
    // Overloads are tried from the highest index down. The first one with no parameter, or with a
    // single FormElement*, runs; any other parameter list is passed over.
    for (int i = meta->methodCount() - 1; i >= firstOwn; --i) {
        const QMetaMethod method = meta->method(i);
        if (method.name() != name || method.methodType() == QMetaMethod::Signal)
            continue;
        // invoke's result is returned as it is, so a failed invoke gives false without the log
        // line below.
        if (method.parameterCount() == 0)
            return method.invoke(this, Qt::DirectConnection);
        if (method.parameterCount() == 1 && method.parameterMetaType(0) == QMetaType::fromType<FormElement *>())
            return method.invoke(this, Qt::DirectConnection, Q_ARG(platform::FormElement *, element));
    }
    systemLog(QStringLiteral("form action \"%1\" is unknown to %2").arg(actionName, QLatin1String(meta->className())));
    return false;
}

} // namespace platform
