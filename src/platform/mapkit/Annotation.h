#pragma once

#include "platform/mapkit/MapTypes.h"

#include <QString>

#include <memory>

namespace platform::mapkit {

// Something placed on the map at a coordinate. Held by std::shared_ptr; the map view keeps
// its own reference while the annotation is on it.
class Annotation
{
public:
    virtual ~Annotation() = default;
    virtual Coordinate coordinate() const = 0;
    virtual QString title() const { return {}; }
};

// The plain marker: a coordinate and a title.
class PointAnnotation : public Annotation
{
public:
    Coordinate coordinate() const override { return m_coordinate; }
    void setCoordinate(const Coordinate &coordinate) { m_coordinate = coordinate; }
    QString title() const override { return m_title; }
    void setTitle(const QString &title) { m_title = title; }

private:
    Coordinate m_coordinate;
    QString m_title;
};

using AnnotationPtr = std::shared_ptr<Annotation>;

} // namespace platform::mapkit
