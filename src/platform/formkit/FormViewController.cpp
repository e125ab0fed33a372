#include "platform/formkit/FormViewController.h"

#include "platform/formkit/FormColors.h"
#include "platform/formkit/FormControllerRegistry.h"
#include "platform/formkit/FormPickers.h"
#include "platform/formkit/FormRowWidget.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SystemLog.h"

#include <QFrame>
#include <QLabel>
#include <QMetaMethod>
#include <QScrollArea>
#include <QVBoxLayout>

namespace platform {

namespace {

// "onLogin:" and "onLogin" both name the member onLogin.
QByteArray memberName(const QString &actionName)
{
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
    m_table = new QScrollArea(view);
    m_table->setObjectName(QStringLiteral("formTable"));
    m_table->setWidgetResizable(true);
    m_table->setFrameShape(QFrame::NoFrame);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Phone lists show no scroll bars; the wheel still scrolls.
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(m_table);
    setView(view);
    buildTable();
}

void FormViewController::reloadData()
{
    if (isViewLoaded())
        buildTable();
}

void FormViewController::buildTable()
{
    if (!m_table)
        return;
    // The old rows may be running the tap that led here: let them finish first.
    if (QWidget *old = m_table->takeWidget())
        old->deleteLater();
    m_rows.clear();

    const FormAppearancePtr look = m_root ? m_root->effectiveAppearance() : FormAppearance::defaultAppearance();
    // Palettes, not style sheets: a style sheet on a container makes every row of a long
    // result list go through the style-sheet engine again whenever the screen is shown.
    fillBackground(m_table->viewport(), look->tableGroupedBackgroundColor);

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("formContent"));
    fillBackground(content, look->tableGroupedBackgroundColor);
    auto *layout = new QVBoxLayout(content);
    const bool grouped = m_root && m_root->grouped();
    layout->setContentsMargins(grouped ? 10 : 0, grouped ? 10 : 0, grouped ? 10 : 0, 10);
    layout->setSpacing(0);

    const auto tap = [this](FormElement &element) { selectElement(element); };
    if (m_root) {
        for (const FormSectionPtr &section : m_root->sections()) {
            if (!section->title().isEmpty()) {
                auto *header = new Label(section->title(), content);
                header->setObjectName(QStringLiteral("sectionTitle"));
                header->setContentsMargins(grouped ? 5 : 15, 12, 15, 6);
                setTextColor(header, look->sectionTitleColor);
                layout->addWidget(header);
            } else if (grouped) {
                layout->addSpacing(12);
            }
            auto *group = new QFrame(content);
            group->setObjectName(QStringLiteral("formSection"));
            auto *rows = new QVBoxLayout(group);
            rows->setContentsMargins(0, 0, 0, 0);
            rows->setSpacing(0);
            QList<FormElementPtr> elements;
            for (const FormElementPtr &element : section->elements()) {
                if (!element->isHidden())
                    elements << element;
            }
            for (int i = 0; i < elements.size(); ++i) {
                if (i > 0) {
                    auto *line = new QFrame(group);
                    line->setFixedHeight(1);
                    fillBackground(line, QColor(0xe0, 0xe0, 0xe0));
                    rows->addWidget(line);
                }
                auto *row = new FormRowWidget(elements.at(i), tap, group);
                m_rows.insert(elements.at(i).get(), row);
                rows->addWidget(row);
            }
            layout->addWidget(group);
        }
    }
    layout->addStretch(1);
    m_table->setWidget(content);
    m_content = content;
}

FormRowWidget *FormViewController::rowForElement(const FormElement *element) const
{
    return m_rows.value(element);
}

void FormViewController::formElementChanged(FormElement *element)
{
    if (FormRowWidget *row = rowForElement(element))
        row->refresh();
}

void FormViewController::formStructureChanged()
{
    reloadData();
}

void FormViewController::selectElement(FormElement &element)
{
    FormElementPtr keep = element.shared_from_this();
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
        if (!self)
            return;
        keep->setSelected(position);
        if (keep->onValueChanged())
            keep->onValueChanged()(*keep);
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
    for (int i = meta->methodCount() - 1; i >= firstOwn; --i) {
        const QMetaMethod method = meta->method(i);
        if (method.name() != name || method.methodType() == QMetaMethod::Signal)
            continue;
        if (method.parameterCount() == 0)
            return method.invoke(this, Qt::DirectConnection);
        if (method.parameterCount() == 1 && method.parameterMetaType(0) == QMetaType::fromType<FormElement *>())
            return method.invoke(this, Qt::DirectConnection, Q_ARG(platform::FormElement *, element));
    }
    systemLog(QStringLiteral("form action \"%1\" is unknown to %2").arg(actionName, QLatin1String(meta->className())));
    return false;
}

} // namespace platform
