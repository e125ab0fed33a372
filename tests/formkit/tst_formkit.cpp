/*
 * Drives the form kit end to end: a JSON definition is parsed into a FormRoot of sections and
 * elements, shown by a FormViewController on a navigation stack, edited through its row widgets,
 * and read back into record objects with fetchValueIntoObject. The screens registered in
 * initTestCase record which named actions reach them, so a definition's controllerName and action
 * strings are checked against real member calls. Appearances are shared by default and copied onto
 * one root or element, and the tests check which rows take them up. A second class drives
 * single-line entries through FormEntryDelegate, and a custom main runs both classes under one
 * Application.
 */
#include "common/LogCapture.h"
#include "common/ShownForm.h"
#include "common/TestStart.h"
#include "common/UserEntry.h"
#include "model/GrgnQueryVo.h"
#include "model/LoginInfo.h"
#include "model/NsrxxLoginInfo.h"
#include "model/NsrxxRegInfo.h"
#include "platform/formkit/FormControllerRegistry.h"
#include "platform/formkit/FormDefinition.h"
#include "platform/formkit/FormPickers.h"
#include "platform/formkit/FormRowWidget.h"
#include "platform/formkit/FormViewController.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "platform/ui/Fonts.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace platform;

namespace {

// A form screen with named actions, as the client's screens have them.
class ActionScreen : public FormViewController
{
    Q_OBJECT
public:
    // Names of the actions that ran, in call order, so tests can compare the exact sequence.
    QStringList calls;
    // Only onLogin appends here, so the indices line up with onLogin calls alone.
    QList<FormElement *> elements;
    // Counts constructions over every instance and is never reset, so a test reads it beforehand
    // and compares the difference.
    static int created;
    ActionScreen() { ++created; }

    // Reached both as onLogin: and as onLogin; the element parameter lets a test check which
    // element, or null, was passed.
    Q_INVOKABLE void onLogin(platform::FormElement *element)
    {
        calls << QStringLiteral("onLogin");
        elements << element;
    }
    // Has no element parameter, yet the action name refresh: still reaches it.
    Q_INVOKABLE void refresh() { calls << QStringLiteral("refresh"); }
    // Virtual, so that an action dispatched by name runs the override in DerivedScreen.
    Q_INVOKABLE virtual void grwsqkQuery(platform::FormElement *) { calls << QStringLiteral("base grwsqkQuery"); }
};
int ActionScreen::created = 0;

// A subclass that replaces one action, as the personal menu replaces the criteria queries.
class DerivedScreen : public ActionScreen
{
    Q_OBJECT
public:
    // The test expects only this text, so dispatch by name reaches the most-derived implementation
    // and never the base one.
    Q_INVOKABLE void grwsqkQuery(platform::FormElement *) override { calls << QStringLiteral("derived grwsqkQuery"); }
};

// A screen that refuses roots without sections, to check that no screen is pushed then.
class PickyScreen : public FormViewController
{
    Q_OBJECT
public:
    // Refuses a null root or a root without sections; the && short-circuits, so the base
    // initWithRoot never runs for a refused root. The test expects a false return to leave the
    // navigation stack as it was.
    bool initWithRoot(FormRootPtr root) override
    {
        return root && !root->sections().isEmpty() && FormViewController::initWithRoot(std::move(root));
    }
};

// Covers each element type: two entries (one secure), a choice with parallel values and a
// preselected index, a button with an action, a label, a badge, a month-mode date, and a nested
// root with its own controller and keys. The second section has no title.
const char *kDefinition = R"({
  "title": "登录",
  "grouped": true,
  "controllerName": "ActionScreen",
  "sections": [
    { "title": "账户", "elements": [
      { "type": "entry", "key": "userId", "title": "用户名", "placeholder": "请输入用户名", "bind": "userId", "returnKey": "done" },
      { "type": "entry", "key": "login", "title": "密码", "secure": true, "bind": "password" },
      { "type": "choice", "key": "accountType", "title": "证件类型", "items": ["居民身份证", "护照"], "values": ["201", "208"], "selected": 0, "bind": "accountType" }
    ]},
    { "elements": [
      { "type": "button", "key": "loginButton", "title": "登 录", "action": "onLogin:" },
      { "type": "label", "title": "版本", "value": "1.0" },
      { "type": "badge", "title": "课程", "badge": "3" },
      { "type": "date", "key": "skssqs", "title": "起", "date": "2015-03-01", "mode": "month" },
      { "type": "root", "key": "criteria", "title": "申报明细", "controllerName": "GrgnMxQueryViewController",
        "sections": [ { "elements": [ { "type": "button", "key": "queryButton", "title": "查询" } ] } ] }
    ]}
  ]
})";

// Parses a fresh root on every call, so tests that change elements or appearances never reach one
// another. Q_ASSERT fires only in debug builds, so a release build would return null instead.
FormRootPtr sampleRoot()
{
    FormRootPtr root = FormDefinition::rootFromJson(QByteArray(kDefinition), QStringLiteral("sample"));
    Q_ASSERT(root);
    return root;
}

template<typename T>
using Shown = ShownForm<T>;

// Scrolls the row into view first, since a click on a widget outside the viewport would not reach
// it. Rows with a push button are clicked on the button, others on the row itself. A failed
// QVERIFY returns only from this helper, so the caller's later checks still run.
void tapRow(FormViewController &screen, const FormElementPtr &element)
{
    QVERIFY(screen.scrollToElement(element.get()));
    FormRowWidget *row = screen.rowForElement(element.get());
    QVERIFY(row);
    if (row->button())
        QTest::mouseClick(row->button(), Qt::LeftButton);
    else
        QTest::mouseClick(row, Qt::LeftButton);
}

} // namespace

class TestFormKit : public QObject
{
    Q_OBJECT
private slots:
    // Registers the test screens by class name, so that controllerName strings in definitions
    // resolve to them; this must happen before any screen opens a nested root.
    void initTestCase()
    {
        FormControllerRegistry::registerController<ActionScreen>();
        FormControllerRegistry::registerController<PickyScreen>();
    }

    // Checks the parse field by field. For example, the month-mode date 2015-03-01 is shown as
    // 2015-03, and the choice shows its preselected first item.
    void definitionBuildsTheRoot()
    {
        FormRootPtr root = sampleRoot();
        QCOMPARE(root->title(), QStringLiteral("登录"));
        QVERIFY(root->grouped());
        QCOMPARE(root->controllerName(), QStringLiteral("ActionScreen"));
        QCOMPARE(root->sections().size(), 2);
        QCOMPARE(root->sections().at(0)->title(), QStringLiteral("账户"));
        // The untitled second section gives a null title, not an empty one.
        QVERIFY(root->sections().at(1)->title().isNull());

        auto user = root->elementWithKey<FormEntryElement>(QStringLiteral("userId"));
        QVERIFY(user);
        QCOMPARE(user->placeholder(), QStringLiteral("请输入用户名"));
        QCOMPARE(user->returnKeyType(), FormReturnKeyType::Done);
        // An entry with no value in the definition starts null, which is why untouched fields stay
        // null in records.
        QVERIFY(user->textValue().isNull());
        QVERIFY(root->elementWithKey<FormEntryElement>(QStringLiteral("login"))->secureTextEntry());
        // A key of another kind is no match for the kind asked for.
        QVERIFY(!root->elementWithKey<FormChoiceElement>(QStringLiteral("userId")));
        QVERIFY(!root->elementWithKey(QStringLiteral("missing")));

        auto choice = root->elementWithKey<FormChoiceElement>(QStringLiteral("accountType"));
        QCOMPARE(choice->items(), QStringList({QStringLiteral("居民身份证"), QStringLiteral("护照")}));
        QCOMPARE(choice->values(), QStringList({QStringLiteral("201"), QStringLiteral("208")}));
        QCOMPARE(choice->shownText(), QStringLiteral("居民身份证"));
        QCOMPARE(root->elementWithKey(QStringLiteral("loginButton"))->actionName(), QStringLiteral("onLogin:"));
        auto date = root->elementWithKey<FormDateElement>(QStringLiteral("skssqs"));
        QCOMPARE(date->dateValue(), QDate(2015, 3, 1));
        QCOMPARE(date->shownText(), QStringLiteral("2015-03"));

        // A nested root is an element of its section; its keys are its own.
        auto nested = root->elementWithKey<FormRoot>(QStringLiteral("criteria"));
        QVERIFY(nested);
        QCOMPARE(nested->controllerName(), QStringLiteral("GrgnMxQueryViewController"));
        QVERIFY(nested->elementWithKey(QStringLiteral("queryButton")));
        QVERIFY(!root->elementWithKey(QStringLiteral("queryButton")));
        // The nested root keeps a raw pointer to the root whose section holds it.
        QCOMPARE(nested->parentRoot(), root.get());
    }

    // Each row pairs malformed JSON with a fragment of the expected message. Messages give the
    // fault's path, and a nested root extends it: the bare 7 inside a nested root's first section
    // is reported at sections[0].elements[0].sections[0].elements[0]. A misspelt field is rejected
    // rather than ignored, and 2015-02-30 fails because the day doesn't exist.
    void brokenDefinitionGivesNoRoot_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("fault");
        QTest::newRow("not JSON") << QByteArray("{\"title\": ") << QStringLiteral("not JSON");
        QTest::newRow("top level list") << QByteArray("[]") << QStringLiteral("must be a JSON object");
        QTest::newRow("unknown type") << QByteArray(R"({"sections":[{"elements":[{"type":"slider"}]}]})")
                                      << QStringLiteral("sections[0].elements[0]: unknown element type \"slider\"");
        QTest::newRow("no type") << QByteArray(R"({"sections":[{"elements":[{"key":"a"}]}]})")
                                 << QStringLiteral("needs a \"type\"");
        QTest::newRow("misspelt field") << QByteArray(R"({"sections":[{"elements":[{"type":"entry","bnd":"userId"}]}]})")
                                        << QStringLiteral("unknown field \"bnd\"");
        QTest::newRow("title not text") << QByteArray(R"({"title": 3})") << QStringLiteral("\"title\" must be a text");
        QTest::newRow("sections not list") << QByteArray(R"({"sections": {}})") << QStringLiteral("must be a list");
        QTest::newRow("values without items")
            << QByteArray(R"({"sections":[{"elements":[{"type":"choice","items":["a"],"values":["1","2"]}]}]})")
            << QStringLiteral("one value per item");
        QTest::newRow("selected outside items")
            << QByteArray(R"({"sections":[{"elements":[{"type":"choice","items":["a"],"selected":1}]}]})")
            << QStringLiteral("\"selected\"");
        QTest::newRow("bad date") << QByteArray(R"({"sections":[{"elements":[{"type":"date","date":"2015-02-30"}]}]})")
                                  << QStringLiteral("\"date\" must be");
        QTest::newRow("nested root fault")
            << QByteArray(R"({"sections":[{"elements":[{"type":"root","sections":[{"elements":[7]}]}]}]})")
            << QStringLiteral("sections[0].elements[0].sections[0].elements[0]: an element must be an object");
    }

    // Every fault yields a null root, an error prefixed with the definition's name, and the same
    // text in the log that LogCapture collects for the test's scope.
    void brokenDefinitionGivesNoRoot()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, fault);
        LogCapture log;
        QString error;
        QVERIFY(!FormDefinition::rootFromJson(json, QStringLiteral("broken"), &error));
        QVERIFY2(error.startsWith(QStringLiteral("form definition \"broken\": ")), qPrintable(error));
        QVERIFY2(error.contains(fault), qPrintable(error));
        QVERIFY(log.contains(error));
    }

    // Loading an unknown name gives a null root and logs, and does not throw.
    void missingDefinitionIsLogged()
    {
        LogCapture log;
        QVERIFY(!FormDefinition::rootWithName(QStringLiteral("nosuchform")));
        QVERIFY(log.contains(QStringLiteral("form definition \"nosuchform\": not found")));
    }

    // Fresh roots share one default appearance object, so editing it in place would change every
    // form. setAppearance with a copy detaches one root, and an element without an appearance of
    // its own keeps answering with its root's appearance.
    void copiedAppearanceTouchesOneRootOnly()
    {
        FormRootPtr first = sampleRoot();
        FormRootPtr second = sampleRoot();
        const FormAppearancePtr shared = first->effectiveAppearance();
        QCOMPARE(shared, FormAppearance::defaultAppearance());
        QCOMPARE(second->effectiveAppearance(), shared);

        // copy() must come before any edit: effectiveAppearance hands out the shared object, so
        // editing it without a copy would change the default for every root.
        first->setAppearance(first->effectiveAppearance()->copy());
        first->effectiveAppearance()->labelFont = boldSystemFontOfSize(20);
        first->effectiveAppearance()->tableGroupedBackgroundColor = Qt::transparent;
        QCOMPARE(first->effectiveAppearance()->labelFont, boldSystemFontOfSize(20));
        QVERIFY(second->effectiveAppearance()->labelFont != boldSystemFontOfSize(20));
        // The default's grouped background is unchanged after first's copy was set to transparent.
        QCOMPARE(FormAppearance::defaultAppearance()->tableGroupedBackgroundColor, QColor(0xef, 0xef, 0xf4));

        // Elements without an appearance of their own follow their root; one with its own does not.
        auto button = first->elementWithKey(QStringLiteral("loginButton"));
        QCOMPARE(button->effectiveAppearance(), first->effectiveAppearance());
        auto buttonLook = first->effectiveAppearance()->copy();
        buttonLook->actionColorEnabled = Qt::white;
        button->setAppearance(buttonLook);
        QCOMPARE(button->effectiveAppearance()->actionColorEnabled, QColor(Qt::white));
        // Setting the button's look left the root's action color at black.
        QCOMPARE(first->effectiveAppearance()->actionColorEnabled, QColor(Qt::black));
    }

    // The root's look supplies the entry font, and the button's own look supplies its font size,
    // alignment, background and text color. The row writes the colors into the push button's style
    // sheet as rgba values, so QColor(0x42,0x8b,0xca) appears as rgba(66,139,202,255).
    void appearanceReachesTheRows()
    {
        FormRootPtr root = sampleRoot();
        auto look = root->effectiveAppearance()->copy();
        look->labelFont = boldSystemFontOfSize(14);
        look->entryFont = boldSystemFontOfSize(13);
        root->setAppearance(look);
        auto buttonLook = look->copy();
        buttonLook->labelFont = boldSystemFontOfSize(20);
        buttonLook->actionColorEnabled = Qt::white;
        buttonLook->buttonAlign = Qt::AlignCenter;
        buttonLook->backgroundColorEnabled = QColor(0x42, 0x8b, 0xca);
        auto button = root->elementWithKey(QStringLiteral("loginButton"));
        button->setAppearance(buttonLook);

        Shown<ActionScreen> shown(root);
        QPushButton *pushButton = shown.screen->rowForElement(button.get())->button();
        QCOMPARE(pushButton->objectName(), QStringLiteral("loginButton"));
        QCOMPARE(pushButton->text(), QStringLiteral("登 录"));
        // QFontInfo resolves the font that is actually applied, so this checks that
        // boldSystemFontOfSize(20) reached the widget as 20 pixels.
        QCOMPARE(QFontInfo(pushButton->font()).pixelSize(), 20);
        QVERIFY(pushButton->styleSheet().contains(QStringLiteral("text-align:center")));
        QVERIFY(pushButton->styleSheet().contains(QStringLiteral("rgba(66,139,202,255)")));
        QVERIFY(pushButton->styleSheet().contains(QStringLiteral("color:rgba(255,255,255,255)")));
        // Rows name their line edits after the element key, which is how tests find them.
        auto *entry = shown.screen->view()->findChild<QLineEdit *>(QStringLiteral("userId"));
        QVERIFY(entry);
        QCOMPARE(QFontInfo(entry->font()).pixelSize(), 13);
        QCOMPARE(entry->placeholderText(), QStringLiteral("请输入用户名"));
        auto *password = shown.screen->view()->findChild<QLineEdit *>(QStringLiteral("login"));
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        // Only sections with a title get a sectionTitle label, so the untitled second section adds
        // no header.
        const QStringList headers = [&] {
            QStringList texts;
            for (QLabel *label : shown.screen->view()->findChildren<QLabel *>(QStringLiteral("sectionTitle")))
                texts << label->text();
            return texts;
        }();
        QCOMPARE(headers, QStringList{QStringLiteral("账户")});
    }

    // One root fills different record types, each bound element writing into the property of the
    // same name. Text typed into the line edit reaches the element, so the fetch sees it.
    void bindsIntoEachRecord()
    {
        FormRootPtr root = sampleRoot();
        Shown<ActionScreen> shown(root);
        auto *user = shown.screen->view()->findChild<QLineEdit *>(QStringLiteral("userId"));
        QTest::keyClicks(user, QStringLiteral("330102198001011234"));

        LoginInfo login;
        QVERIFY(root->fetchValueIntoObject(login));
        QCOMPARE(login.userId, QStringLiteral("330102198001011234"));
        QVERIFY(login.password.isNull());   // never typed: absent, not empty
        QCOMPARE(login.accountType, QStringLiteral("201"));
        // The sample has no dltxid bind, so the field keeps its null default.
        QVERIFY(login.dltxid.isNull());

        // Typed and then emptied: the empty text.
        auto *password = shown.screen->view()->findChild<QLineEdit *>(QStringLiteral("login"));
        QTest::keyClicks(password, QStringLiteral("ab"));
        QTest::keyClick(password, Qt::Key_Backspace);
        QTest::keyClick(password, Qt::Key_Backspace);
        NsrxxLoginInfo school;
        QVERIFY(root->fetchValueIntoObject(school));
        // An entry that was typed into and then erased binds an empty, non-null string, unlike an
        // entry never typed into; QCOMPARE alone can't tell the two apart.
        QVERIFY(!school.password.isNull());
        QCOMPARE(school.password, QString());
        QCOMPARE(school.userId, QStringLiteral("330102198001011234"));

        // A bind can be added at runtime; the next fetch uses it.
        root->elementWithKey(QStringLiteral("skssqs"))->setBind(QStringLiteral("skssqs"));
        GrgnQueryVo query;
        // The fetch reports false because some binds have no matching property, yet it still
        // writes the ones that match, as skssqs shows.
        QVERIFY(!root->fetchValueIntoObject(query));   // userId, password, accountType are no fields of it
        QCOMPARE(query.skssqs, QDate(2015, 3, 1));
        // skssqz is bound nowhere in the sample, so it keeps its invalid default.
        QVERIFY(!query.skssqz.isValid());
    }

    // Built in code rather than JSON. A choice constructed without a selected index binds null, a
    // choice constructed with index 1 and no values binds the item text "y", and an entry
    // constructed with a value binds that value straight away.
    void bindsChoicesAndEntriesIntoRegistration()
    {
        auto root = std::make_shared<FormRoot>();
        auto section = std::make_shared<FormSection>();
        auto type = std::make_shared<FormChoiceElement>(QStringLiteral("证件类型"),
                                                        QStringList{QStringLiteral("居民身份证"), QStringLiteral("护照")});
        type->setValues({QStringLiteral("201"), QStringLiteral("208")});
        type->setBind(QStringLiteral("zjlx"));
        auto phone = std::make_shared<FormEntryElement>(QStringLiteral("手机"), QStringLiteral("13800000000"));
        phone->setBind(QStringLiteral("sjhm"));
        auto plain = std::make_shared<FormChoiceElement>(QString(), QStringList{QStringLiteral("x"), QStringLiteral("y")}, 1);
        plain->setBind(QStringLiteral("yzm"));
        section->addElement(type);
        section->addElement(phone);
        section->addElement(plain);
        root->addSection(section);

        NsrxxRegInfo unselected;
        root->fetchValueIntoObject(unselected);
        QVERIFY(unselected.zjlx.isNull());            // nothing chosen yet
        QCOMPARE(unselected.sjhm, QStringLiteral("13800000000"));
        QCOMPARE(unselected.yzm, QStringLiteral("y"));   // no values: the item itself

        // Index 1 picks 208 from the values list, the code at the same position as the second
        // item.
        type->setSelected(1);
        NsrxxRegInfo chosen;
        root->fetchValueIntoObject(chosen);
        QCOMPARE(chosen.zjlx, QStringLiteral("208"));
        QVERIFY(chosen.mima.isNull());
    }

    // Tapping the button calls onLogin with its element. performAction accepts names with or
    // without a trailing colon, and calls members with or without an element parameter; each
    // success appends to calls, which gives three after the two direct calls.
    void namedActionsReachTheShowingScreen()
    {
        FormRootPtr root = sampleRoot();
        Shown<ActionScreen> shown(root);
        auto button = root->elementWithKey(QStringLiteral("loginButton"));
        tapRow(*shown.screen, button);
        QCOMPARE(shown.screen->calls, QStringList{QStringLiteral("onLogin")});
        QCOMPARE(shown.screen->elements.value(0), button.get());

        // Names with or without the colon, members with or without the element.
        QVERIFY(shown.screen->performAction(QStringLiteral("refresh:"), button.get()));
        QVERIFY(shown.screen->performAction(QStringLiteral("onLogin"), nullptr));
        QCOMPARE(shown.screen->calls.size(), 3);

        LogCapture log;
        // An unknown name returns false and logs with the screen's class name.
        QVERIFY(!shown.screen->performAction(QStringLiteral("onForgetPassword:"), button.get()));
        QVERIFY(log.contains(QStringLiteral("form action \"onForgetPassword:\" is unknown to ActionScreen")));
        // Members of the kit and of Qt are no actions.
        QVERIFY(!shown.screen->performAction(QStringLiteral("deleteLater:"), button.get()));
        QVERIFY(!shown.screen->performAction(QStringLiteral("reloadData"), button.get()));
        // Flushing deferred deletes now means a deleteLater that had run would already have
        // destroyed the screen before calls is read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(shown.screen->calls.size(), 3);
        // A row with an unknown action logs, too, and the screen stays.
        auto badge = std::make_shared<FormBadgeElement>(QStringLiteral("x"), QStringLiteral("1"));
        badge->setActionName(QStringLiteral("nothingHere:"));
        root->sections().at(1)->addElement(badge);
        tapRow(*shown.screen, badge);
        QVERIFY(log.contains(QStringLiteral("form action \"nothingHere:\" is unknown")));
    }

    // The label's action is dispatched to DerivedScreen's override; the base text never appears.
    void derivedScreenReplacesAnAction()
    {
        auto root = std::make_shared<FormRoot>();
        auto section = std::make_shared<FormSection>();
        auto row = std::make_shared<FormLabelElement>(QStringLiteral("完税"));
        row->setActionName(QStringLiteral("grwsqkQuery:"));
        section->addElement(row);
        root->addSection(section);
        Shown<DerivedScreen> shown(root);
        tapRow(*shown.screen, row);
        QCOMPARE(shown.screen->calls, QStringList{QStringLiteral("derived grwsqkQuery")});
    }

    // The onSelected callback receives a FormElement& and casts it back to the badge to read its
    // text. The badge has no action name, so one tap records exactly one entry.
    void selectionActionInCodeRunsBeforeTheNamedOne()
    {
        auto root = std::make_shared<FormRoot>();
        auto section = std::make_shared<FormSection>();
        auto badge = std::make_shared<FormBadgeElement>(QString(), QStringLiteral("点击查看明细"));
        QStringList order;
        badge->setOnSelected([&order](FormElement &element) { order << QStringLiteral("code:") + static_cast<FormBadgeElement &>(element).badge(); });
        section->addElement(badge);
        root->addSection(section);
        Shown<ActionScreen> shown(root);
        auto *row = shown.screen->rowForElement(badge.get());
        QCOMPARE(row->findChild<QLabel *>(QStringLiteral("badge"))->text(), QStringLiteral("点击查看明细"));
        tapRow(*shown.screen, badge);
        QCOMPARE(order, QStringList{QStringLiteral("code:点击查看明细")});
        // A plain label without actions does nothing when tapped.
        auto label = std::make_shared<FormLabelElement>(QStringLiteral("姓名"), QStringLiteral("张三"));
        section->addElement(label);
        tapRow(*shown.screen, label);
        // Still one entry: tapping the label ran no callback.
        QCOMPARE(order.size(), 1);
    }

    // Tapping a nested root's row builds a controller of the class its controllerName names and
    // pushes it; the pushed screen gets the nested root and takes its title as its own. The first
    // screen is a plain FormViewController, so only the pushed screen is an ActionScreen.
    void nestedRootOpensItsControllerClass()
    {
        FormRootPtr root = sampleRoot();
        auto nested = root->elementWithKey<FormRoot>(QStringLiteral("criteria"));
        // Switched to a registered test screen, so that the tap resolves to a class this file
        // registers.
        nested->setControllerName(QStringLiteral("ActionScreen"));
        Shown<FormViewController> shown(root);
        const int before = ActionScreen::created;
        tapRow(*shown.screen, nested);
        QCOMPARE(shown.navigation->viewControllers().size(), 2);
        auto *pushed = qobject_cast<ActionScreen *>(shown.navigation->topViewController());
        QVERIFY(pushed);
        QCOMPARE(ActionScreen::created, before + 1);
        QCOMPARE(pushed->root(), nested);
        QCOMPARE(pushed->title(), QStringLiteral("申报明细"));

        // From the pushed screen, a root built in code lands on top of the stack.
        auto result = std::make_shared<FormRoot>();
        result->setControllerName(QStringLiteral("ActionScreen"));
        result->addSection(std::make_shared<FormSection>(QStringLiteral("A")));
        // Called on the first screen, this pushes onto the navigation stack both screens share,
        // giving three screens.
        shown.screen->displayViewControllerForRoot(result);
        QCOMPARE(shown.navigation->viewControllers().size(), 3);
        QCOMPARE(static_cast<FormViewController *>(shown.navigation->topViewController())->root(), result);
    }

    // An unregistered controller name is logged, and a plain FormViewController is pushed in its
    // place; the exact meta-object is compared because qobject_cast would also accept a subclass.
    // PickyScreen refuses a root without sections, so nothing is pushed and the stack stays at
    // two.
    void unknownOrRefusingControllers()
    {
        FormRootPtr root = sampleRoot();
        Shown<FormViewController> shown(root);
        LogCapture log;
        auto unknown = std::make_shared<FormRoot>();
        unknown->setControllerName(QStringLiteral("NoSuchViewController"));
        unknown->setTitle(QStringLiteral("结果"));
        shown.screen->displayViewControllerForRoot(unknown);
        QVERIFY(log.contains(QStringLiteral("form controller \"NoSuchViewController\" is not registered")));
        QCOMPARE(shown.navigation->viewControllers().size(), 2);
        QCOMPARE(shown.navigation->topViewController()->metaObject(), &FormViewController::staticMetaObject);

        auto refused = std::make_shared<FormRoot>();
        refused->setControllerName(QStringLiteral("PickyScreen"));
        shown.screen->displayViewControllerForRoot(refused);
        QCOMPARE(shown.navigation->viewControllers().size(), 2);
        QVERIFY(!FormControllerRegistry::controllerForRoot(nullptr));
    }

    // A hidden element gets no row yet still binds. Here the label's value x1 reaches dltxid,
    // while the visible userId entry keeps its row.
    void hiddenElementsBindWithoutARow()
    {
        FormRootPtr root = sampleRoot();
        auto hidden = std::make_shared<FormLabelElement>(QString(), QStringLiteral("x1"));
        hidden->setBind(QStringLiteral("dltxid"));
        hidden->setHidden(true);
        root->sections().at(0)->addElement(hidden);
        Shown<ActionScreen> shown(root);
        QVERIFY(!shown.screen->rowForElement(hidden.get()));
        QVERIFY(shown.screen->rowForElement(root->elementWithKey(QStringLiteral("userId")).get()));
        NsrxxLoginInfo school;
        root->fetchValueIntoObject(school);
        QCOMPARE(school.dltxid, QStringLiteral("x1"));
    }

    // Tapping the choice opens a FormChoicePicker with one list item per choice item, the current
    // one checked. Clicking the second item sets the index to 1, calls the value-changed callback
    // with the new code 208, runs the action refresh, which has no colon, and relabels the row.
    // QTRY_VERIFY polls because the picker need not be gone the moment the click returns.
    void choicePickerChangesTheSelection()
    {
        FormRootPtr root = sampleRoot();
        auto choice = root->elementWithKey<FormChoiceElement>(QStringLiteral("accountType"));
        choice->setActionName(QStringLiteral("refresh"));
        QStringList changes;
        choice->setOnValueChanged([&changes](FormChoiceElement &element) { changes << element.selectedValue().toString(); });
        Shown<ActionScreen> shown(root);
        tapRow(*shown.screen, choice);
        auto *picker = shown.screen->view()->findChild<FormChoicePicker *>(QStringLiteral("formChoicePicker"));
        QVERIFY(picker);
        QVERIFY(picker->isVisible());
        QListWidget *list = picker->list();
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(0)->checkState(), Qt::Checked);
        // Clicks at the centre of the second item's rectangle, in viewport coordinates, which is
        // where the list receives mouse events.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        QCOMPARE(choice->selected(), 1);
        QCOMPARE(changes, QStringList{QStringLiteral("208")});
        QCOMPARE(shown.screen->calls, QStringList{QStringLiteral("refresh")});
        auto *value = shown.screen->rowForElement(choice.get())->findChild<QLabel *>(QStringLiteral("value"));
        QCOMPARE(value->text(), QStringLiteral("护照"));
        QTRY_VERIFY(!shown.screen->view()->findChild<FormChoicePicker *>());
    }

    // Setters called after the screen is showing update the existing row widgets: setShownText
    // changes the value label and setTextValue changes the line edit, with no reload.
    void changesFromCodeRedrawTheRow()
    {
        FormRootPtr root = sampleRoot();
        Shown<ActionScreen> shown(root);
        auto choice = root->elementWithKey<FormChoiceElement>(QStringLiteral("accountType"));
        auto *value = shown.screen->rowForElement(choice.get())->findChild<QLabel *>(QStringLiteral("value"));
        choice->setItems({QStringLiteral("全部"), QStringLiteral("工资")});
        choice->setSelected(0);
        choice->setShownText(QStringLiteral("全部"));
        QCOMPARE(value->text(), QStringLiteral("全部"));
        auto user = root->elementWithKey<FormEntryElement>(QStringLiteral("userId"));
        user->setTextValue(QStringLiteral("3301**********1234"));
        QCOMPARE(shown.screen->view()->findChild<QLineEdit *>(QStringLiteral("userId"))->text(),
                 QStringLiteral("3301**********1234"));
    }

    // The index is set before the screen shows, and then items and values are replaced. An index
    // still inside the new items shows the item at that index and binds the value beside it. An
    // index past the new items, or -1, shows an empty text and binds an invalid QVariant; for
    // example, index 1 over a single item shows nothing.
    void newItemsShowTheSelectedItem_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QVariant>("bound");
        QTest::newRow("first item replaced") << 0 << QStringList{QStringLiteral("工资、薪金所得"), QStringLiteral("劳务报酬所得")}
                                             << QStringLiteral("工资、薪金所得") << QVariant(QStringLiteral("0101"));
        QTest::newRow("second item replaced") << 1 << QStringList{QStringLiteral("工资、薪金所得"), QStringLiteral("劳务报酬所得")}
                                              << QStringLiteral("劳务报酬所得") << QVariant(QStringLiteral("0103"));
        QTest::newRow("selection past the new items") << 1 << QStringList{QStringLiteral("工资、薪金所得")} << QString()
                                                      << QVariant();
        QTest::newRow("nothing selected") << -1 << QStringList{QStringLiteral("工资、薪金所得")} << QString() << QVariant();
    }
    void newItemsShowTheSelectedItem()
    {
        QFETCH(int, selected);
        QFETCH(QStringList, items);
        QFETCH(QString, shown);
        QFETCH(QVariant, bound);
        FormRootPtr root = sampleRoot();
        auto choice = root->elementWithKey<FormChoiceElement>(QStringLiteral("accountType"));
        choice->setSelected(selected);
        Shown<ActionScreen> screen(root);
        auto *value = screen.screen->rowForElement(choice.get())->findChild<QLabel *>(QStringLiteral("value"));
        choice->setItems(items);
        // mid trims the two codes to the number of items, keeping one value per item: a single
        // item gets only 0101.
        choice->setValues(QStringList{QStringLiteral("0101"), QStringLiteral("0103")}.mid(0, items.size()));
        // The index survives the replacement even when it now points past the items.
        QCOMPARE(choice->selected(), selected);
        QCOMPARE(choice->shownText(), shown);
        QCOMPARE(value->text(), shown);
        QCOMPARE(choice->selectedValue(), bound);
    }

    // In date mode, tapping opens a FormDatePicker whose calendar starts on the element's date.
    // Done writes the calendar's selection into the element, and the row then shows the full date,
    // e.g. 2015-08-15. Cancel drops the change.
    void datePickerSetsTheDate()
    {
        FormRootPtr root = sampleRoot();
        auto date = root->elementWithKey<FormDateElement>(QStringLiteral("skssqs"));
        // Switched from the sample's month mode so that the row's label includes the day.
        date->setMode(FormDateElement::Mode::Date);
        Shown<ActionScreen> shown(root);
        tapRow(*shown.screen, date);
        auto *picker = shown.screen->view()->findChild<FormDatePicker *>(QStringLiteral("formDatePicker"));
        QVERIFY(picker);
        QCOMPARE(picker->calendar()->selectedDate(), QDate(2015, 3, 1));
        picker->calendar()->setSelectedDate(QDate(2015, 8, 15));
        QTest::mouseClick(picker->findChild<QPushButton *>(QStringLiteral("done")), Qt::LeftButton);
        QCOMPARE(date->dateValue(), QDate(2015, 8, 15));
        auto *value = shown.screen->rowForElement(date.get())->findChild<QLabel *>(QStringLiteral("value"));
        QCOMPARE(value->text(), QStringLiteral("2015-08-15"));

        // Cancelling keeps the date.
        tapRow(*shown.screen, date);
        // Waits until exactly one picker exists, since the first one may outlive its done click
        // for a moment, and findChild alone could return it instead of the new one.
        QTRY_COMPARE(shown.screen->view()->findChildren<FormDatePicker *>().size(), 1);
        picker = shown.screen->view()->findChild<FormDatePicker *>();
        picker->calendar()->setSelectedDate(QDate(2016, 1, 1));
        QTest::mouseClick(picker->findChild<QPushButton *>(QStringLiteral("cancel")), Qt::LeftButton);
        QCOMPARE(date->dateValue(), QDate(2015, 8, 15));
    }

    // The date is cleared before the screen shows, so the calendar has no element date to start on
    // and opens on the pinned test day.
    void datePickerWithoutADateOpensOnToday()
    {
        FormRootPtr root = sampleRoot();
        auto date = root->elementWithKey<FormDateElement>(QStringLiteral("skssqs"));
        date->setMode(FormDateElement::Mode::Date);
        date->setDateValue(QDate());
        Shown<ActionScreen> shown(root);
        tapRow(*shown.screen, date);
        auto *picker = shown.screen->view()->findChild<FormDatePicker *>(QStringLiteral("formDatePicker"));
        QVERIFY(picker);
        // Today is the client's clock, which the tests pin.
        QCOMPARE(picker->calendar()->selectedDate(), TestStart::kTestToday);
    }
};

namespace {
// Refuses an edit at or after position 4, and keeps the keyboard on return.
class LimitingDelegate : public QObject, public FormEntryDelegate
{
public:
    // Counts the Return presses that reach the delegate.
    int returns = 0;
    // Allows an edit only when it starts before position 4, so typing 123456 leaves 1234: the
    // fifth key would insert at 4.
    bool formEntryShouldChange(FormEntryElement &, int position, int, const QString &) override { return position < 4; }
    // Returning false keeps the keyboard, so Return does not move focus away.
    bool formEntryShouldReturn(FormEntryElement &) override
    {
        ++returns;
        return false;
    }
};

// Refuses an edit that would put ";" into the entry, as an entry sent in a ";"-joined list does.
class SeparatorRefusing : public QObject, public FormEntryDelegate
{
public:
    // replacement is the text the edit would insert; any edit containing ";" is refused, wherever
    // it falls.
    bool formEntryShouldChange(FormEntryElement &, int, int, const QString &replacement) override
    {
        return !replacement.contains(QLatin1Char(';'));
    }
};

// The sample form shown, its user id entry refusing ";" and "14403" typed into it.
struct TypedUserId {
    FormRootPtr root = sampleRoot();
    Shown<ActionScreen> shown{root};
    std::shared_ptr<FormEntryElement> user = root->elementWithKey<FormEntryElement>(QStringLiteral("userId"));
    SeparatorRefusing delegate;
    QLineEdit *edit = shown.screen->view()->findChild<QLineEdit *>(QStringLiteral("userId"));

    TypedUserId()
    {
        // The delegate goes in before typing, so the typed digits pass through it.
        user->setDelegate(&delegate);
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("14403"));
    }
};
} // namespace

class TestFormEntries : public QObject
{
    Q_OBJECT
private slots:
    // With the delegate in place, the fifth and sixth keys are refused, and both the field and the
    // element hold 1234; Return reaches the delegate once.
    void delegateDecidesEditsAndReturn()
    {
        FormRootPtr root = sampleRoot();
        Shown<ActionScreen> shown(root);
        auto user = root->elementWithKey<FormEntryElement>(QStringLiteral("userId"));
        LimitingDelegate delegate;
        user->setDelegate(&delegate);
        auto *edit = shown.screen->view()->findChild<QLineEdit *>(QStringLiteral("userId"));
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("123456"));
        QCOMPARE(edit->text(), QStringLiteral("1234"));
        QCOMPARE(user->textValue(), QStringLiteral("1234"));
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(delegate.returns, 1);
    }

    // A refused edit leaves the row's field as the user had it: text, selection and what undo
    // takes back.
    void refusedEditLeavesTheFieldAsItWas()
    {
        // 44 is selected from position 1, and typing ";" is refused, so the text, the selection
        // and the cursor at 3 all stay. Undo then empties the field, so the refused edit left no
        // undo step of its own, and the element follows with an empty value.
        TypedUserId form;
        QLineEdit *edit = form.edit;
        edit->setSelection(1, 2);
        QTest::keyClicks(edit, QStringLiteral(";"));
        QCOMPARE(edit->text(), QStringLiteral("14403"));
        QCOMPARE(edit->selectedText(), QStringLiteral("44"));
        QCOMPARE(edit->cursorPosition(), 3);
        QTest::keySequence(edit, QKeySequence::Undo);
        QCOMPARE(edit->text(), QString());
        QCOMPARE(form.user->textValue(), QStringLiteral(""));
    }

    // After undo and redo of a typed-over selection the next edit is the one the user made, and
    // the entry holds what the field shows.
    void editsAfterUndoAndRedoOfASelection_data()
    {
        QTest::addColumn<QString>("committed");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::newRow("separator committed") << QStringLiteral(";") << QString() << QStringLiteral("24403");
        QTest::newRow("digit typed") << QString() << QStringLiteral("9") << QStringLiteral("294403");
    }
    void editsAfterUndoAndRedoOfASelection()
    {
        QFETCH(QString, committed);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        TypedUserId form;
        QLineEdit *edit = form.edit;
        edit->setCursorPosition(1);
        // With the cursor at 1, Shift+Left selects the first character, the 1.
        QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClicks(edit, QStringLiteral("2"));
        QTest::keySequence(edit, QKeySequence::Undo);
        QTest::keySequence(edit, QKeySequence::Redo);
        if (!committed.isNull())
            userentry::commit(edit, committed);
        // keyClicks with an empty string types nothing, so row one is only the committed text.
        QTest::keyClicks(edit, typed);
        QCOMPARE(form.user->textValue(), text);
        QCOMPARE(edit->text(), text);
    }

    // The sample's userId entry has returnKey done, so Return gives up focus. The window is
    // activated and focus awaited first, because a widget in an inactive window may not get focus
    // at all.
    void doneKeyGivesUpTheKeyboard()
    {
        FormRootPtr root = sampleRoot();
        Shown<ActionScreen> shown(root);
        shown.window->activateWindow();
        auto *edit = shown.screen->view()->findChild<QLineEdit *>(QStringLiteral("userId"));
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(!edit->hasFocus());

        // A delegate that went away is no longer asked.
        auto user = root->elementWithKey<FormEntryElement>(QStringLiteral("userId"));
        {
            LimitingDelegate gone;
            user->setDelegate(&gone);
        }
        // The delegate destroyed in the inner scope is cleared from the entry, so typing is no
        // longer limited to four characters and all of 123456 arrives.
        QVERIFY(!user->delegate());
        QTest::keyClicks(edit, QStringLiteral("123456"));
        QCOMPARE(user->textValue(), QStringLiteral("123456"));
    }
};

// QTEST_MAIN runs a single class, so main builds one Application, runs each class with the same
// arguments and ORs the results; a failure in either class gives a nonzero status. Each test
// object is scoped, so it is destroyed before the next class runs.
int main(int argc, char **argv)
{
    Application app(argc, argv);
    int status = 0;
    {
        TestFormKit test;
        status |= QTest::qExec(&test, argc, argv);
    }
    {
        TestFormEntries test;
        status |= QTest::qExec(&test, argc, argv);
    }
    return status;
}

#include "tst_formkit.moc"
