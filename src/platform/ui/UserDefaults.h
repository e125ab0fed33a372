#pragma once

#include <QSettings>
#include <QVariantMap>

#include <memory>

namespace platform {

// Persistent key-value settings, plus a registration domain that lives for the run only
// and answers for keys that were never written.
class UserDefaults
{
public:
    static UserDefaults &standard();

    QVariant objectForKey(const QString &key) const;
    QString stringForKey(const QString &key) const;   // null when absent
    bool boolForKey(const QString &key) const;
    void setObject(const QVariant &value, const QString &key);
    void setBool(bool value, const QString &key) { setObject(value, key); }
    void removeObjectForKey(const QString &key);
    void registerDefaults(const QVariantMap &defaults);   // run only, never stored
    QVariantMap registeredDefaults() const { return m_registered; }
    void synchronize();

    // Drops everything, persistent and registered (tests).
    void resetForTesting();

private:
    UserDefaults();
    std::unique_ptr<QSettings> m_settings;
    QVariantMap m_registered;
};

} // namespace platform
