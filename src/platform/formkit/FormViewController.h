#pragma once

#include "platform/formkit/FormElements.h"
#include "platform/formkit/FormRoot.h"
#include "platform/formkit/FormTableView.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

namespace platform {

class FormRowWidget;

// A screen that shows one form root as a grouped table, in the manner of a phone's settings
// list. Tapping a row runs, in this order: a nested root is shown on a screen of its own;
// a choice or date row opens its picker; the element's selection action in code; its named
// action.
//
// Named actions: "onLogin:" calls the member `onLogin` of this screen, found through Qt's
// meta-object system. Screens declare such members Q_INVOKABLE, taking the element or nothing:
//     Q_INVOKABLE void onLogin(platform::FormElement *element);
// Only members declared by subclasses count. A name that the screen lacks is logged and
// otherwise ignored.
class FormViewController : public ViewController, public FormRootObserver
{
    Q_OBJECT
public:
    explicit FormViewController(QObject *parent = nullptr);
    ~FormViewController() override;

    // Takes the root to show; false (no screen) when there is none.
    virtual bool initWithRoot(FormRootPtr root);
    FormRootPtr root() const { return m_root; }
    // Shows another root on this screen.
    void setRoot(FormRootPtr root);
    void reloadData();

    // Shows the root on a new screen of its controller class (FormControllerRegistry),
    // pushed onto this screen's navigation stack.
    void displayViewControllerForRoot(const FormRootPtr &root);
    // Runs the screen's member named by the action; false when there is none.
    bool performAction(const QString &actionName, FormElement *element);
    // What a tap on the element's row does.
    void selectElement(FormElement &element);

    // The row that shows the element, or null: rows exist only while they are in sight
    // (and while the view is loaded).
    FormRowWidget *rowForElement(const FormElement *element) const;
    // Scrolls the table to show the element's row; false when it has none.
    bool scrollToElement(const FormElement *element, bool animated = false);
    FormTableView *tableView() const { return m_table; }

protected:
    void loadView() override;

    void formElementChanged(FormElement *element) override;
    void formStructureChanged() override;

private:
    void showChoicePicker(FormChoiceElement &choice);
    void showDatePicker(FormDateElement &date);

    FormRootPtr m_root;
    QPointer<FormTableView> m_table;
};

} // namespace platform
