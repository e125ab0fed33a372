/*
 * Builds the two-level tax-office tree from the feed text in the run's configuration and keeps it
 * in a function-local static until reset. build turns each object entry into a shared office. An
 * office whose parent is "0" becomes a head with an engaged child list; any other office is
 * appended to the head its parent index names. Every office with an index is filed in a
 * dictionary. taxlocationJson2Dic builds on its first call and pads childless heads on every call.
 * The two accessors return null until that first call.
 */
#include "model/Json2PojoUtil.h"

#include "model/JsonConfigObject.h"
#include "model/JsonText.h"
#include "model/TaxOfficeFeed.h"
#include "platform/ui/SystemLog.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>

#include <optional>

namespace {
// The dictionary and the head list share the same office objects, so a child appended to a head
// found through the dictionary also appears under that head in the list.
struct Tables {
    QHash<QString, TaxLocationPtr> gTaxLocationDic;
    std::shared_ptr<Json2PojoUtil::OfficeList> gTaxLocHeaderArray;
};

// Empty until the first build, so resetForTesting can put the tables back into that state.
std::optional<Tables> &tables()
{
    static std::optional<Tables> instance;
    return instance;
}

QString orNull(const QString &value)
{
    return value.isNull() ? QStringLiteral("(null)") : value;
}

QJsonArray feedEntries()
{
    QString error;
    // A feed that fails to parse is logged and gives no entries, so the tree is built empty.
    const QJsonArray entries = TaxOfficeFeed::entries(gJsonConfig().taxLoc, &error);
    if (!error.isNull())
        platform::systemLog(QStringLiteral("taxlocationJson2Dic move failed:%1").arg(error));
    return entries;
}

void build(Tables &t)
{
    const QJsonArray entries = feedEntries();
    // Every entry has its place in the dictionary from the start: no rehash while it grows.
    t.gTaxLocationDic.reserve(entries.size());
    for (const QJsonValue &value : entries) {
        if (!value.isObject())
            continue;
        const QJsonObject entry = value.toObject();
        auto office = std::make_shared<TaxLocationObject>(TaxOfficeFeed::office(entry));
        // Logs each office's name and work time, with "(null)" for an absent text.
        platform::systemLog(QStringLiteral("%1--%2").arg(orNull(office->name), orNull(office->worktime)));
        office->parent = jsonText(entry, QStringLiteral("parent"));

        if (office->parent == QLatin1String("0")) {
            office->childArray = Json2PojoUtil::OfficeList();
            t.gTaxLocHeaderArray->append(office);
        } else if (!office->parent.isNull()) {
            // Only a top-level office listed earlier takes children.
            const TaxLocationPtr parent = t.gTaxLocationDic.value(office->parent);
            // A parent that is itself a child has no child list, so a third-level entry is left
            // out of the tree but still filed in the dictionary.
            if (parent && parent->childArray)
                parent->childArray->append(office);
        }
        // An entry without an index cannot be named as a parent.
        if (!office->index.isNull())
            t.gTaxLocationDic.insert(office->index, office);
    }
}

// Copies every field except parent and childArray, so the copy has a null parent and no child
// list, and later edits to the head do not reach it.
TaxLocationPtr copyOf(const TaxLocationObject &office)
{
    auto copy = std::make_shared<TaxLocationObject>();
    copy->name = office.name;
    copy->level = office.level;
    copy->type = office.type;
    copy->index = office.index;
    copy->lng = office.lng;
    copy->lat = office.lat;
    copy->addr = office.addr;
    copy->pic = office.pic;
    copy->tel = office.tel;
    copy->worktime = office.worktime;
    return copy;
}
} // namespace

void Json2PojoUtil::taxlocationJson2Dic()
{
    std::optional<Tables> &t = tables();
    // Emplaced before build, so a build that finds no entries is not repeated on later calls.
    if (!t) {
        t.emplace();
        t->gTaxLocHeaderArray = std::make_shared<OfficeList>();
        build(*t);
    }
    // An office without sub-offices is listed as the one row of its own section.
    for (const TaxLocationPtr &office : std::as_const(*t->gTaxLocHeaderArray)) {
        // A head padded by an earlier call is no longer empty, so repeated calls add nothing more.
        if (office->childArray && office->childArray->isEmpty())
            office->childArray->append(copyOf(*office));
    }
}

std::shared_ptr<Json2PojoUtil::OfficeList> Json2PojoUtil::taxLocHeaderTitleMutableArray()
{
    // Hands out the shared list itself, so callers also see padding added by later calls.
    return tables() ? tables()->gTaxLocHeaderArray : nullptr;
}

TaxLocationPtr Json2PojoUtil::taxLocationForIndex(const QString &index)
{
    // Null before the build and for an index that no entry carried.
    return tables() ? tables()->gTaxLocationDic.value(index) : nullptr;
}

void Json2PojoUtil::resetForTesting()
{
    tables().reset();
}
