/*
 * Stores an integer tag on a widget as a dynamic Qt property, reading a missing one as 0, and
 * finds a tagged widget by a depth-first search that follows only widget children.
 */
#include "platform/ui/ViewTags.h"

namespace platform {

namespace {
constexpr const char *kTagProperty = "lqTag";
}

void setTag(QWidget *view, int tag)
{
    if (view)
        view->setProperty(kTagProperty, tag);
}

int tag(const QWidget *view)
{
    return view ? view->property(kTagProperty).toInt() : 0;
}

QWidget *viewWithTag(QWidget *root, int wanted)
{
    if (!root)
        return nullptr;
    if (tag(root) == wanted)
        return root;
    for (QObject *child : root->children()) {
        if (auto *w = qobject_cast<QWidget *>(child)) {
            if (QWidget *found = viewWithTag(w, wanted))
                return found;
        }
    }
    return nullptr;
}

} // namespace platform
