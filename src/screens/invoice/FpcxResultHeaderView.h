#pragma once

#include "model/TableHeaderObject.h"

#include <QWidget>

class QLabel;

// One result line of the invoice table: a clear control holding a white label of the same
// size, Helvetica 14, in the line's colour when it has one.
class FpcxResultHeaderView : public QWidget
{
    Q_OBJECT
public:
    FpcxResultHeaderView(const TableHeaderObject &line, int width, int height, QWidget *parent = nullptr);

    QLabel *label() const { return m_label; }

private:
    QLabel *m_label;
};
