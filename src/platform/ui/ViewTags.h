#pragma once

#include <QWidget>

namespace platform {

// Views carry an integer tag; 0 means untagged.
void setTag(QWidget *view, int tag);
int tag(const QWidget *view);
// The view itself or its first descendant (depth first) with the tag, or null.
QWidget *viewWithTag(QWidget *root, int tag);

template<typename T>
T *viewWithTag(QWidget *root, int tag)
{
    return qobject_cast<T *>(viewWithTag(root, tag));
}

} // namespace platform
