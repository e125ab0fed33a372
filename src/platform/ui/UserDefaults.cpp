/*
 * Keeps settings in an INI file under the application's config directory. Reads try the file first
 * and fall back to the registered defaults, which live only in memory for the run. Writes and
 * removals touch only the file, and resetForTesting clears both stores.
 */
#include "platform/ui/UserDefaults.h"

#include <QStandardPaths>

namespace platform {

UserDefaults::UserDefaults()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    m_settings = std::make_unique<QSettings>(dir + QStringLiteral("/defaults.ini"), QSettings::IniFormat);
}

UserDefaults &UserDefaults::standard()
{
    static UserDefaults instance;
    return instance;
}

QVariant UserDefaults::objectForKey(const QString &key) const
{
    // A stored key wins over a registered one, so removing the stored value brings the registered
    // value back.
    if (m_settings->contains(key))
        return m_settings->value(key);
    return m_registered.value(key);
}

QString UserDefaults::stringForKey(const QString &key) const
{
    const QVariant v = objectForKey(key);
    return v.isValid() ? v.toString() : QString();
}

bool UserDefaults::boolForKey(const QString &key) const
{
    return objectForKey(key).toBool();
}

void UserDefaults::setObject(const QVariant &value, const QString &key)
{
    m_settings->setValue(key, value);
}

void UserDefaults::removeObjectForKey(const QString &key)
{
    m_settings->remove(key);
}

void UserDefaults::registerDefaults(const QVariantMap &defaults)
{
    // Later registrations overwrite earlier ones key by key; keys they do not name stay
    // registered.
    for (auto it = defaults.begin(); it != defaults.end(); ++it)
        m_registered.insert(it.key(), it.value());
}

void UserDefaults::synchronize()
{
    m_settings->sync();
}

void UserDefaults::resetForTesting()
{
    m_settings->clear();
    m_settings->sync();
    m_registered.clear();
}

} // namespace platform
