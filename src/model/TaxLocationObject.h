/*
 * Holds one tax office or found start place as texts and two float coordinates, all of them
 * properties except the child list.
 */
#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

#include <memory>
#include <optional>

// A district bureau, service hall or other tax office; also a found start place.
struct TaxLocationObject {
    Q_GADGET
    Q_PROPERTY(QString level MEMBER level)
    Q_PROPERTY(QString type MEMBER type)
    Q_PROPERTY(QString index MEMBER index)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(float lng MEMBER lng)
    Q_PROPERTY(float lat MEMBER lat)
    Q_PROPERTY(QString tel MEMBER tel)
    Q_PROPERTY(QString addr MEMBER addr)
    Q_PROPERTY(QString pic MEMBER pic)
    Q_PROPERTY(QString worktime MEMBER worktime)
    Q_PROPERTY(QString parent MEMBER parent)
public:
    QString level;
    QString type;
    QString index;
    QString name;
    // Both stay 0 when the feed has no number at that position of "posn".
    float lng = 0.0f;
    float lat = 0.0f;
    QString tel;
    QString addr;
    QString pic;
    QString worktime;
    // "0" marks a top-level office of the office tree; it is null when the entry has no text
    // parent.
    QString parent;
    // Engaged only for top-level offices, and an unset list is what keeps a child from taking
    // children of its own.
    std::optional<QList<std::shared_ptr<TaxLocationObject>>> childArray;
};

using TaxLocationPtr = std::shared_ptr<TaxLocationObject>;
