#pragma once

#include "platform/ui/ViewController.h"

#include <QStringList>

// A screen that appends "<name>:<step>" to a log at each step of its life, its deletion
// included, so tests can compare the order the platform calls them in.
class LifecycleProbe : public platform::ViewController
{
public:
    enum class LoadStep { Logged, NotLogged };

    LifecycleProbe(const QString &name, QStringList &log, LoadStep load = LoadStep::Logged)
        : m_name(name), m_log(log), m_logsLoad(load == LoadStep::Logged)
    {
    }
    ~LifecycleProbe() override { m_log << m_name + QStringLiteral(":deleted"); }

protected:
    void viewDidLoad() override
    {
        if (m_logsLoad)
            m_log << m_name + QStringLiteral(":didLoad");
    }
    void viewWillAppear(bool) override { m_log << m_name + QStringLiteral(":willAppear"); }
    void viewDidAppear(bool) override { m_log << m_name + QStringLiteral(":didAppear"); }
    void viewWillDisappear(bool) override { m_log << m_name + QStringLiteral(":willDisappear"); }
    void viewDidDisappear(bool) override { m_log << m_name + QStringLiteral(":didDisappear"); }

private:
    QString m_name;
    QStringList &m_log;
    bool m_logsLoad;
};
