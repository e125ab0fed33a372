/*
 * Builds a FormRoot tree from a JSON form definition, read from the resources or given as bytes.
 * The public functions parse the JSON and check the top level. A private Reader then walks root,
 * sections and elements depth first, filling each element from its fields. Any fault throws a
 * DefinitionError carrying a dotted place such as sections[1].elements[0]. rootFromJson catches
 * it, prefixes it with the definition's name, logs it, hands it back through the optional error
 * pointer and returns a null root. Unknown fields, wrong value types and unknown type names are
 * all faults, so a definition is read completely or not at all.
 */
#include "platform/formkit/FormDefinition.h"

#include "platform/formkit/FormElements.h"
#include "platform/ui/Clock.h"
#include "platform/ui/SystemLog.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace platform {

namespace {

// A broken definition stops the reading at its first fault, reported with its place.
struct DefinitionError
{
    // Already carries the place prefix added by fail, when there is one.
    QString message;
};

// Holds no data; one is made for each definition, and its methods pass the place string down the
// tree.
class Reader
{
public:
    FormRootPtr readRoot(const QJsonObject &object, const QString &path);

private:
    FormSectionPtr readSection(const QJsonValue &value, const QString &path);
    FormElementPtr readElement(const QJsonValue &value, const QString &path);
    void readCommon(FormElement &element, const QJsonObject &object, const QString &path);

    // Fails on the first field not in the allowed set; QJsonObject walks its keys in sorted order,
    // so that order decides which unknown field is reported.
    static void checkFields(const QJsonObject &object, const QSet<QString> &allowed, const QString &path);
    // An absent field gives a null QString, which callers test with isNull to mean "not given"; a
    // JSON null is present, so it is a fault, not an absence.
    static QString text(const QJsonObject &object, const QString &field, const QString &path);
    // Absent means false; a JSON null or a string such as "true" is a fault.
    static bool flag(const QJsonObject &object, const QString &field, const QString &path);
    // Absent gives an empty list; every item must be a string, so [1] or ["a", null] fails.
    static QStringList texts(const QJsonObject &object, const QString &field, const QString &path);
    // Never returns, which lets readElement end on a call to it with no return statement.
    [[noreturn]] static void fail(const QString &path, const QString &message);
};

// The fields every element accepts; each element type adds its own through withCommon.
const QSet<QString> &commonFields()
{
    static const QSet<QString> fields{QStringLiteral("type"), QStringLiteral("key"), QStringLiteral("title"),
                                      QStringLiteral("bind"), QStringLiteral("action"), QStringLiteral("hidden")};
    return fields;
}

// Returns a copy, so the shared common set is never changed.
QSet<QString> withCommon(std::initializer_list<QString> own)
{
    QSet<QString> fields = commonFields();
    for (const QString &field : own)
        fields.insert(field);
    return fields;
}

// Top-level faults have an empty place and read as the bare message.
void Reader::fail(const QString &path, const QString &message)
{
    throw DefinitionError{path.isEmpty() ? message : path + QStringLiteral(": ") + message};
}

void Reader::checkFields(const QJsonObject &object, const QSet<QString> &allowed, const QString &path)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!allowed.contains(it.key()))
            fail(path, QStringLiteral("unknown field \"%1\"").arg(it.key()));
    }
}

QString Reader::text(const QJsonObject &object, const QString &field, const QString &path)
{
    const QJsonValue value = object.value(field);
    if (value.isUndefined())
        return {};
    if (!value.isString())
        fail(path, QStringLiteral("\"%1\" must be a text").arg(field));
    return value.toString();
}

bool Reader::flag(const QJsonObject &object, const QString &field, const QString &path)
{
    const QJsonValue value = object.value(field);
    if (value.isUndefined())
        return false;
    if (!value.isBool())
        fail(path, QStringLiteral("\"%1\" must be true or false").arg(field));
    return value.toBool();
}

QStringList Reader::texts(const QJsonObject &object, const QString &field, const QString &path)
{
    const QJsonValue value = object.value(field);
    if (value.isUndefined())
        return {};
    if (!value.isArray())
        fail(path, QStringLiteral("\"%1\" must be a list of texts").arg(field));
    QStringList result;
    for (const QJsonValue &item : value.toArray()) {
        if (!item.isString())
            fail(path, QStringLiteral("\"%1\" must be a list of texts").arg(field));
        result << item.toString();
    }
    return result;
}

// Does not check its own fields: readElement does that for a nested root, and rootFromJson for the
// top level.
FormRootPtr Reader::readRoot(const QJsonObject &object, const QString &path)
{
    auto root = std::make_shared<FormRoot>();
    readCommon(*root, object, path);
    root->setGrouped(flag(object, QStringLiteral("grouped"), path));
    root->setControllerName(text(object, QStringLiteral("controllerName"), path));
    const QJsonValue sections = object.value(QStringLiteral("sections"));
    if (!sections.isUndefined()) {
        if (!sections.isArray())
            fail(path, QStringLiteral("\"sections\" must be a list"));
        const QJsonArray list = sections.toArray();
        for (int i = 0; i < list.size(); ++i) {
            // At the top level the place starts at "sections[0]"; a nested root at
            // "sections[0].elements[2]" gives "sections[0].elements[2].sections[0]".
            const QString here = (path.isEmpty() ? QString() : path + QLatin1Char('.'))
                                 + QStringLiteral("sections[%1]").arg(i);
            root->addSection(readSection(list.at(i), here));
        }
    }
    return root;
}

FormSectionPtr Reader::readSection(const QJsonValue &value, const QString &path)
{
    if (!value.isObject())
        fail(path, QStringLiteral("a section must be an object"));
    const QJsonObject object = value.toObject();
    checkFields(object, {QStringLiteral("title"), QStringLiteral("elements")}, path);
    // A section without a title gets a null title; one without "elements" stays empty.
    auto section = std::make_shared<FormSection>(text(object, QStringLiteral("title"), path));
    const QJsonValue elements = object.value(QStringLiteral("elements"));
    if (!elements.isUndefined()) {
        if (!elements.isArray())
            fail(path, QStringLiteral("\"elements\" must be a list"));
        const QJsonArray list = elements.toArray();
        for (int i = 0; i < list.size(); ++i)
            section->addElement(readElement(list.at(i), path + QStringLiteral(".elements[%1]").arg(i)));
    }
    return section;
}

// Does not read "type"; readElement reads it, and rootFromJson checks it for the top level.
void Reader::readCommon(FormElement &element, const QJsonObject &object, const QString &path)
{
    element.setKey(text(object, QStringLiteral("key"), path));
    element.setTitle(text(object, QStringLiteral("title"), path));
    element.setBind(text(object, QStringLiteral("bind"), path));
    element.setActionName(text(object, QStringLiteral("action"), path));
    element.setHidden(flag(object, QStringLiteral("hidden"), path));
}

// The lookup is case sensitive, so "Done" is unknown; ok is then false while the result is still
// Default, and the caller turns that into a fault.
FormReturnKeyType returnKeyFromText(const QString &name, bool *ok)
{
    static const QHash<QString, FormReturnKeyType> types{
        {QStringLiteral("default"), FormReturnKeyType::Default}, {QStringLiteral("go"), FormReturnKeyType::Go},
        {QStringLiteral("next"), FormReturnKeyType::Next},       {QStringLiteral("done"), FormReturnKeyType::Done},
        {QStringLiteral("search"), FormReturnKeyType::Search},   {QStringLiteral("send"), FormReturnKeyType::Send}};
    *ok = types.contains(name);
    return types.value(name, FormReturnKeyType::Default);
}

FormElementPtr Reader::readElement(const QJsonValue &value, const QString &path)
{
    if (!value.isObject())
        fail(path, QStringLiteral("an element must be an object"));
    const QJsonObject object = value.toObject();
    // A missing "type" gives a null text that matches no branch and ends in the "needs a type"
    // fault; a non-text type fails here.
    const QString type = text(object, QStringLiteral("type"), path);

    // A nested root is a sub-form row; it is checked against the root fields plus the common ones,
    // so unlike the top level it may also bind or have an action.
    if (type == QLatin1String("root")) {
        checkFields(object, withCommon({QStringLiteral("grouped"), QStringLiteral("controllerName"),
                                        QStringLiteral("sections")}),
                    path);
        return readRoot(object, path);
    }
    if (type == QLatin1String("label")) {
        checkFields(object, withCommon({QStringLiteral("value")}), path);
        auto element = std::make_shared<FormLabelElement>();
        readCommon(*element, object, path);
        element->setValue(text(object, QStringLiteral("value"), path));
        return element;
    }
    if (type == QLatin1String("badge")) {
        checkFields(object, withCommon({QStringLiteral("badge")}), path);
        auto element = std::make_shared<FormBadgeElement>();
        readCommon(*element, object, path);
        element->setBadge(text(object, QStringLiteral("badge"), path));
        return element;
    }
    // A button has nothing beyond the common fields.
    if (type == QLatin1String("button")) {
        checkFields(object, commonFields(), path);
        auto element = std::make_shared<FormButtonElement>();
        readCommon(*element, object, path);
        return element;
    }
    if (type == QLatin1String("entry")) {
        checkFields(object, withCommon({QStringLiteral("text"), QStringLiteral("placeholder"),
                                        QStringLiteral("secure"), QStringLiteral("returnKey")}),
                    path);
        auto element = std::make_shared<FormEntryElement>();
        readCommon(*element, object, path);
        element->setTextValue(text(object, QStringLiteral("text"), path));
        element->setPlaceholder(text(object, QStringLiteral("placeholder"), path));
        element->setSecureTextEntry(flag(object, QStringLiteral("secure"), path));
        const QString returnKey = text(object, QStringLiteral("returnKey"), path);
        // Only a given return key is checked; without one the element keeps its own default.
        if (!returnKey.isNull()) {
            bool ok = false;
            element->setReturnKeyType(returnKeyFromText(returnKey, &ok));
            if (!ok)
                fail(path, QStringLiteral("unknown return key \"%1\"").arg(returnKey));
        }
        return element;
    }
    if (type == QLatin1String("choice")) {
        checkFields(object, withCommon({QStringLiteral("items"), QStringLiteral("values"),
                                        QStringLiteral("selected")}),
                    path);
        auto element = std::make_shared<FormChoiceElement>();
        readCommon(*element, object, path);
        const QStringList items = texts(object, QStringLiteral("items"), path);
        const QStringList values = texts(object, QStringLiteral("values"), path);
        // "values" may be left out; when given, its length must match: three items with two values
        // fail, while an empty list passes.
        if (!values.isEmpty() && values.size() != items.size())
            fail(path, QStringLiteral("\"values\" must have one value per item"));
        element->setItems(items);
        element->setValues(values);
        const QJsonValue selected = object.value(QStringLiteral("selected"));
        if (!selected.isUndefined()) {
            // Must be a whole number from -1 to the last item: with three items 2 passes and 3
            // fails, 1.5 fails because toInt does not give 1.5 back, and with no items only -1
            // passes.
            if (!selected.isDouble() || selected.toDouble() != selected.toInt()
                || selected.toInt() < -1 || selected.toInt() >= items.size())
                fail(path, QStringLiteral("\"selected\" must be the position of an item"));
            element->setSelected(selected.toInt());
        }
        return element;
    }
    if (type == QLatin1String("date")) {
        checkFields(object, withCommon({QStringLiteral("date"), QStringLiteral("mode")}), path);
        auto element = std::make_shared<FormDateElement>();
        readCommon(*element, object, path);
        const QString mode = text(object, QStringLiteral("mode"), path);
        // "month" sets Month; "date" or no mode leaves the element's default; any other text
        // fails.
        if (mode == QLatin1String("month"))
            element->setMode(FormDateElement::Mode::Month);
        else if (!mode.isNull() && mode != QLatin1String("date"))
            fail(path, QStringLiteral("unknown date mode \"%1\"").arg(mode));
        const QString date = text(object, QStringLiteral("date"), path);
        // "today" is read from the clock when the definition is read, so the element holds the day
        // of loading.
        if (date == QLatin1String("today")) {
            element->setDateValue(Clock::today());
        } else if (!date.isNull()) {
            // The format is strict: a month or day without its leading zero fails, and so does an
            // impossible calendar day, since QDate then reports it invalid.
            const QDate parsed = QDate::fromString(date, QStringLiteral("yyyy-MM-dd"));
            if (!parsed.isValid())
                fail(path, QStringLiteral("\"date\" must be \"today\" or yyyy-MM-dd, not \"%1\"").arg(date));
            element->setDateValue(parsed);
        }
        return element;
    }
    // Reached only when no branch matched.
    if (type.isNull())
        fail(path, QStringLiteral("an element needs a \"type\""));
    fail(path, QStringLiteral("unknown element type \"%1\"").arg(type));
}

} // namespace

// The name goes straight into the resource path; a missing resource is logged and reported like a
// broken definition, and error may be null.
FormRootPtr FormDefinition::rootWithName(const QString &name, QString *error)
{
    QFile file(QStringLiteral(":/forms/%1.json").arg(name));
    if (!file.open(QIODevice::ReadOnly)) {
        const QString message = QStringLiteral("form definition \"%1\": not found among the resources").arg(name);
        systemLog(message);
        if (error)
            *error = message;
        return {};
    }
    return rootFromJson(file.readAll(), name, error);
}

FormRootPtr FormDefinition::rootFromJson(const QByteArray &json, const QString &name, QString *error)
{
    QString message;
    FormRootPtr root;
    QJsonParseError parseError;
    // The parse error's offset is reported so that a malformed file can be located.
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        message = QStringLiteral("not JSON at offset %1 (%2)").arg(parseError.offset).arg(parseError.errorString());
    } else if (!document.isObject()) {
        message = QStringLiteral("the definition must be a JSON object");
    } else {
        const QJsonObject object = document.object();
        try {
            Reader reader;
            // The top level accepts neither "bind" nor "action", unlike a nested root.
            const QSet<QString> rootFields{QStringLiteral("key"),      QStringLiteral("title"), QStringLiteral("hidden"),
                                           QStringLiteral("grouped"),  QStringLiteral("controllerName"),
                                           QStringLiteral("sections"), QStringLiteral("type")};
            for (auto it = object.begin(); it != object.end(); ++it) {
                if (!rootFields.contains(it.key()))
                    throw DefinitionError{QStringLiteral("unknown field \"%1\"").arg(it.key())};
            }
            // "type" is optional at the top; when present it must equal the text "root", so a
            // number or any other text fails.
            if (object.contains(QStringLiteral("type")) && object.value(QStringLiteral("type")) != QStringLiteral("root"))
                throw DefinitionError{QStringLiteral("the top level must be a root")};
            // An empty place keeps top-level messages unprefixed and starts section places at
            // "sections[i]".
            root = reader.readRoot(object, QString());
        } catch (const DefinitionError &fault) {
            message = fault.message;
        }
    }
    // Any fault leaves root null, because it is assigned only when readRoot returns; the message
    // then reads, for example, "form definition \"login\": sections[0].elements[1]: unknown field
    // \"colour\"".
    if (!message.isEmpty()) {
        message = QStringLiteral("form definition \"%1\": %2").arg(name, message);
        systemLog(message);
        if (error)
            *error = message;
        return {};
    }
    return root;
}

} // namespace platform
