#pragma once

#include <QObject>
#include <QPointer>

namespace platform {

// A weak reference to a delegate interface. Delegates are plain interfaces, but most of them
// are implemented by screens (QObjects) that may go away while a view still refers to them;
// when the delegate is also a QObject its destruction is noticed and get() answers null.
template<typename Delegate>
class DelegateRef
{
public:
    DelegateRef() = default;

    void reset(Delegate *delegate)
    {
        m_delegate = delegate;
        m_object = dynamic_cast<QObject *>(delegate);
        m_tracked = !m_object.isNull();
    }

    Delegate *get() const
    {
        if (m_tracked && m_object.isNull())
            return nullptr;
        return m_delegate;
    }

    Delegate *operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    Delegate *m_delegate = nullptr;
    QPointer<QObject> m_object;
    bool m_tracked = false;
};

} // namespace platform
