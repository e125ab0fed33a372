/*
 * Loads each form definition the client ships and checks its shape: the title, the grouping, the
 * kind of element behind chosen keys, the exact sets of bind and action names, and that each bind
 * names a property of the record the form fills. The helpers in the anonymous namespace walk a
 * root's sections and descend into nested roots, so the binds and actions of nested criteria forms
 * count toward their menu. Further cases check the controller class each definition names, the
 * personal menu's nested query roots and their defaults, the document-type choices, and what an
 * untouched form writes into its record through fetchValueIntoObject.
 */
#include "common/TestStart.h"
#include "model/GrgnQueryVo.h"
#include "model/LoginInfo.h"
#include "model/NsrxxLoginInfo.h"
#include "model/NsrxxRegInfo.h"
#include "platform/formkit/FormDefinition.h"
#include "platform/formkit/FormElements.h"

#include <QtTest>

using namespace platform;

namespace {

// Element kinds that a key can be checked against; the Keys table stores them as int and
// Kind(kind) casts them back. Any accepts an element of every type and fails only when the lookup
// found nothing.
enum class Kind { Entry, Button, Choice, Date, Any };
using Keys = QList<QPair<QString, int>>;

// Decides the kind with a dynamic_pointer_cast to the element's class; a null element fails every
// kind because the cast of null is null.
bool isKind(const FormElementPtr &element, Kind kind)
{
    switch (kind) {
    case Kind::Entry: return bool(std::dynamic_pointer_cast<FormEntryElement>(element));
    case Kind::Button: return bool(std::dynamic_pointer_cast<FormButtonElement>(element));
    case Kind::Choice: return bool(std::dynamic_pointer_cast<FormChoiceElement>(element));
    case Kind::Date: return bool(std::dynamic_pointer_cast<FormDateElement>(element));
    case Kind::Any: return bool(element);
    }
    // Reached only for a value outside the enumerators.
    return false;
}

// Every element of the root and of its nested roots.
QList<FormElementPtr> allElements(const FormRoot &root)
{
    QList<FormElementPtr> found;
    for (const FormSectionPtr &section : root.sections()) {
        for (const FormElementPtr &element : section->elements()) {
            found << element;
            // A nested root is itself an element of its section, so it is listed first and then
            // descended into; the result is depth-first, with each parent before its children.
            if (auto nested = std::dynamic_pointer_cast<FormRoot>(element))
                found << allElements(*nested);
        }
    }
    return found;
}

// Collects the non-empty bind names across the whole tree; as a set, two elements bound to one
// field count once and order plays no part in the comparison.
QSet<QString> bindings(const FormRoot &root)
{
    QSet<QString> names;
    for (const FormElementPtr &element : allElements(root)) {
        if (!element->bind().isEmpty())
            names << element->bind();
    }
    return names;
}

// Same walk as bindings, over action names; empty names are skipped, so elements without an action
// add nothing.
QSet<QString> actions(const FormRoot &root)
{
    QSet<QString> names;
    for (const FormElementPtr &element : allElements(root)) {
        if (!element->actionName().isEmpty())
            names << element->actionName();
    }
    return names;
}

// Turns UTF-8 literals into a QString set, so a table row can list its expected names inline.
QSet<QString> setOf(std::initializer_list<const char *> names)
{
    QSet<QString> set;
    for (const char *name : names)
        set << QString::fromUtf8(name);
    return set;
}

// The fields of a record type, to check that every binding lands somewhere.
QSet<QString> fieldsOf(const QMetaObject &meta)
{
    QSet<QString> fields;
    // Starting at propertyOffset skips inherited properties, so only the record's own declared
    // properties count as places a bind can land.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        fields << QString::fromLatin1(meta.property(i).name());
    return fields;
}

} // namespace

class TestFormDefinitions : public QObject
{
    Q_OBJECT
private slots:
    // Each row is one shipped definition: its name, the keys that must resolve to an element of a
    // kind, the exact bind set, the exact action set, and the record's property names. An empty
    // Keys skips the kind checks, and an empty bind set, as nsrxxmenuform has, makes the record
    // check pass with nothing to check.
    void loadsWithKeysBindingsAndActions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Keys>("keys");
        QTest::addColumn<QSet<QString>>("binds");
        QTest::addColumn<QSet<QString>>("actionNames");
        QTest::addColumn<QSet<QString>>("recordFields");

        QTest::newRow("grloginform")
            << QStringLiteral("grloginform")
            << Keys{{QStringLiteral("login"), int(Kind::Entry)}, {QStringLiteral("userId"), int(Kind::Entry)},
                    {QStringLiteral("loginButton"), int(Kind::Button)}}
            << setOf({"userId", "password", "accountType"}) << setOf({"onLogin:", "onForgetPassword:"})
            << fieldsOf(LoginInfo::staticMetaObject);
        QTest::newRow("grmenuform")
            << QStringLiteral("grmenuform") << Keys{}
            << setOf({"skssqs", "skssqz", "fsyfs", "fsyfz", "smSel", "ysxmSel", "sfjnSel"})
            << setOf({"grsbmxQuery:", "grwsqkQuery:", "zmkjqkQuery:", "grcbxxQuery:", "sbjfxxQuery:", "yktxxQuery:",
                      "yhwtdtQuery:", "sbzmdyQuery:", "grmxsbQuery:", "sbfjfcxQuery:", "yhwtdkQuery:"})
            << fieldsOf(GrgnQueryVo::staticMetaObject);
        QTest::newRow("nsrxxmenuform")
            << QStringLiteral("nsrxxmenuform") << Keys{} << QSet<QString>()
            << setOf({"xxjsQuery:", "kcggQuery:", "pxkjQuery:", "pxspQuery:", "xydlQuery:", "xyzcQuery:", "wdkcQuery:"})
            << QSet<QString>();
        QTest::newRow("nsrxxloginform")
            << QStringLiteral("nsrxxloginform")
            << Keys{{QStringLiteral("login"), int(Kind::Entry)}, {QStringLiteral("password"), int(Kind::Any)},
                    {QStringLiteral("loginButton"), int(Kind::Button)}}
            << setOf({"userId", "password", "accountType", "dltxid"}) << setOf({"onLogin:", "onForgetPassword:"})
            << fieldsOf(NsrxxLoginInfo::staticMetaObject);
        QTest::newRow("nsrxxregform")
            << QStringLiteral("nsrxxregform")
            << Keys{{QStringLiteral("login"), int(Kind::Entry)}, {QStringLiteral("password"), int(Kind::Any)},
                    {QStringLiteral("sendjym"), int(Kind::Button)}, {QStringLiteral("sendreg"), int(Kind::Button)}}
            << setOf({"sjhm", "zjhm", "zjlx", "mima", "remima", "yzm"}) << setOf({"sendJym:", "sendReg:"})
            << fieldsOf(NsrxxRegInfo::staticMetaObject);
    }

    // When loading fails, the error text becomes the failure message. Binds and actions are
    // compared as whole sets, so a bind added to or dropped from a definition fails the row, and
    // each expected bind must also be a record property, so no bind can point at nothing.
    void loadsWithKeysBindingsAndActions()
    {
        QFETCH(QString, name);
        QFETCH(Keys, keys);
        QFETCH(QSet<QString>, binds);
        QFETCH(QSet<QString>, actionNames);
        QFETCH(QSet<QString>, recordFields);

        QString error;
        FormRootPtr root = FormDefinition::rootWithName(name, &error);
        QVERIFY2(root, qPrintable(error));
        QVERIFY(!root->title().isEmpty());
        QVERIFY(root->grouped());
        // Keys are looked up on the root itself; elementWithKey does not reach into nested roots,
        // so only top-level keys can be listed here.
        for (const auto &[key, kind] : keys)
            QVERIFY2(isKind(root->elementWithKey(key), Kind(kind)), qPrintable(key));
        QCOMPARE(bindings(*root), binds);
        QCOMPARE(actions(*root), actionNames);
        // For example, grloginform's accountType must be one of LoginInfo's own properties.
        for (const QString &bind : binds)
            QVERIFY2(recordFields.contains(bind), qPrintable(bind));
    }

    // Maps each definition to the controller class name its root declares.
    void controllerNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("controller");
        QTest::newRow("grloginform") << QStringLiteral("grloginform") << QStringLiteral("GrgnLoginViewController");
        QTest::newRow("grmenuform") << QStringLiteral("grmenuform") << QStringLiteral("GrgnMenuViewController");
        QTest::newRow("nsrxxmenuform") << QStringLiteral("nsrxxmenuform") << QStringLiteral("NsrxxMenuViewController");
        QTest::newRow("nsrxxloginform") << QStringLiteral("nsrxxloginform") << QStringLiteral("NsrxxLoginViewController");
        QTest::newRow("nsrxxregform") << QStringLiteral("nsrxxregform") << QStringLiteral("NsrxxRegViewController");
    }

    void controllerNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, controller);
        // Dereferences the loaded root directly; whether loading succeeds is already checked by
        // loadsWithKeysBindingsAndActions.
        QCOMPARE(FormDefinition::rootWithName(name)->controllerName(), controller);
    }

    // Only direct section elements that are FormRoots are inspected. Each must name
    // GrgnMxQueryViewController, have a title and a query button, and have start and end date
    // elements. Query names are gathered in section order and compared as an ordered list, so
    // exactly these five nested roots must appear, in this order.
    void personalMenuNestsCriteriaRoots()
    {
        FormRootPtr menu = FormDefinition::rootWithName(QStringLiteral("grmenuform"));
        QVERIFY(menu);
        // The menu itself has no criteria elements; they live in the nested roots.
        for (const char *key : {"skssqs", "fsyfs", "smSel", "ysxmSel", "sfjnSel", "queryButton"})
            QVERIFY(!menu->elementWithKey(QString::fromLatin1(key)));

        QStringList queries;
        for (const FormSectionPtr &section : menu->sections()) {
            for (const FormElementPtr &element : section->elements()) {
                auto nested = std::dynamic_pointer_cast<FormRoot>(element);
                if (!nested)
                    continue;
                QCOMPARE(nested->controllerName(), QStringLiteral("GrgnMxQueryViewController"));
                QVERIFY(!nested->title().isEmpty());
                auto button = nested->elementWithKey<FormButtonElement>(QStringLiteral("queryButton"));
                QVERIFY(button);
                queries << button->actionName();
                QVERIFY(nested->elementWithKey<FormDateElement>(QStringLiteral("skssqs")));
                // Dereferenced without a check, so skssqz must exist, and a valid dateValue means
                // the definition gives it a default.
                QVERIFY(nested->elementWithKey<FormDateElement>(QStringLiteral("skssqz"))->dateValue().isValid());
            }
        }
        QCOMPARE(queries, QStringList({QStringLiteral("grmxsbQuery:"), QStringLiteral("grwsqkQuery:"),
                                       QStringLiteral("zmkjqkQuery:"), QStringLiteral("sbfjfcxQuery:"),
                                       QStringLiteral("yhwtdkQuery:")}));

        // The declaration query has the three choices, "全部" until the screen fills them.
        auto declaration = menu->elementWithKey<FormRoot>(QStringLiteral("grmxsb"));
        // Each of the three choices must exist and show that placeholder text before any items are
        // loaded.
        for (const char *key : {"smSel", "ysxmSel", "sfjnSel"}) {
            auto choice = declaration->elementWithKey<FormChoiceElement>(QString::fromLatin1(key));
            QVERIFY2(choice, key);
            QCOMPARE(choice->shownText(), QStringLiteral("全部"));
        }
        // The fetch writes the nested root's bound values into the query record; the default end
        // date comes out as the pinned test day.
        GrgnQueryVo query;
        QVERIFY(declaration->fetchValueIntoObject(query));
        // "today" in a definition is the client's clock, which the tests pin.
        QCOMPARE(query.skssqz, TestStart::kTestToday);
        QCOMPARE(query.smSel, QString());
        // QCOMPARE with QString() treats empty and null alike, so this separate check shows that
        // the choice binds an empty, non-null string rather than the null an untouched entry
        // leaves.
        QVERIFY(!query.smSel.isNull());
        // The bank-withholding query has the month range of occurrence too.
        auto withholding = menu->elementWithKey<FormRoot>(QStringLiteral("yhwtdk"));
        // fsyfs is dereferenced unchecked and must be in month mode; fsyfz only has to exist.
        QCOMPARE(withholding->elementWithKey<FormDateElement>(QStringLiteral("fsyfs"))->mode(),
                 FormDateElement::Mode::Month);
        QVERIFY(withholding->elementWithKey<FormDateElement>(QStringLiteral("fsyfz")));
    }

    // Each row gives a definition that holds a document-type choice, and the key of that choice.
    void documentTypesAreCodesWithNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("key");
        QTest::newRow("grloginform") << QStringLiteral("grloginform") << QStringLiteral("accountType");
        QTest::newRow("nsrxxloginform") << QStringLiteral("nsrxxloginform") << QStringLiteral("accountType");
        QTest::newRow("nsrxxregform") << QStringLiteral("nsrxxregform") << QStringLiteral("zjlx");
    }

    // The choice pairs each item with the code at the same index. The first item and the
    // preselected code 201 are fixed, and every code must be three characters that parse to a
    // positive number.
    void documentTypesAreCodesWithNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, key);
        FormRootPtr root = FormDefinition::rootWithName(name);
        auto choice = root->elementWithKey<FormChoiceElement>(key);
        QVERIFY(choice);
        QCOMPARE(choice->items().size(), choice->values().size());
        // value(0) on an empty list gives an empty string, so an empty choice fails here instead
        // of crashing.
        QCOMPARE(choice->items().value(0), QStringLiteral("居民身份证"));
        QCOMPARE(choice->selectedValue().toString(), QStringLiteral("201"));
        for (const QString &code : choice->values())
            QVERIFY2(code.size() == 3 && code.toInt() > 0, qPrintable(code));
    }

    // Freshly loaded forms write only their defaults: entries nobody filled leave their fields
    // null, and a preselected choice writes its code. After setTextValue from code, the next fetch
    // carries the text into the record; the entry keyed password is bound to mima, so its text
    // lands in registration.mima.
    void untouchedFormsBindOnlyTheirDefaults()
    {
        LoginInfo login;
        FormDefinition::rootWithName(QStringLiteral("grloginform"))->fetchValueIntoObject(login);
        QVERIFY(login.userId.isNull());
        QVERIFY(login.password.isNull());
        QCOMPARE(login.accountType, QStringLiteral("201"));

        NsrxxLoginInfo school;
        FormDefinition::rootWithName(QStringLiteral("nsrxxloginform"))->fetchValueIntoObject(school);
        QVERIFY(school.userId.isNull());
        // dltxid is among this form's binds, as the data table shows.
        QVERIFY(school.dltxid.isNull());   // bound, but the form has no value for it

        NsrxxRegInfo registration;
        auto reg = FormDefinition::rootWithName(QStringLiteral("nsrxxregform"));
        reg->fetchValueIntoObject(registration);
        QVERIFY(registration.sjhm.isNull());
        QVERIFY(registration.mima.isNull());
        QVERIFY(registration.yzm.isNull());
        reg->elementWithKey<FormEntryElement>(QStringLiteral("sjhm"))->setTextValue(QStringLiteral("13912345678"));
        reg->elementWithKey<FormEntryElement>(QStringLiteral("password"))->setTextValue(QStringLiteral("secret"));
        // The same record is fetched into again, so the second fetch overwrites sjhm and mima
        // while remima, still untouched, stays null.
        reg->fetchValueIntoObject(registration);
        QCOMPARE(registration.sjhm, QStringLiteral("13912345678"));
        QCOMPARE(registration.mima, QStringLiteral("secret"));
        QVERIFY(registration.remima.isNull());
    }
};

// The generated main runs this single class; the moc include supplies the meta-object for the
// Q_OBJECT class declared in this file.
QTEST_MAIN(TestFormDefinitions)
#include "tst_formdefinitions.moc"
