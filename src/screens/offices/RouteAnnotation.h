#pragma once

#include "platform/mapkit/Annotation.h"

// A node of a drawn route: start, end, a step or a way point.
class RouteAnnotation : public platform::mapkit::PointAnnotation
{
public:
    // 0 start, 1 end, 2 bus, 3 rail, 4 direction, 5 way point.
    enum NodeType { Start = 0, End = 1, Bus = 2, Rail = 3, Direction = 4, WayPoint = 5 };

    int type() const { return m_type; }
    void setType(int type) { m_type = type; }
    // Rotation of the direction and way-point images, in degrees.
    int degree() const { return m_degree; }
    void setDegree(int degree) { m_degree = degree; }

private:
    int m_type = 0;
    int m_degree = 0;
};
