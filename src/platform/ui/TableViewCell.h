#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;

namespace platform {

class TableView;

// A row of a table. Cells are made by the data source and kept by the table, which puts
// cells that left the screen aside for reuse under their reuse identifier.
class TableViewCell : public QWidget
{
    Q_OBJECT
public:
    enum class CellStyle { Default, Value1, Value2, Subtitle };
    enum class AccessoryType { None, DisclosureIndicator, DetailDisclosureButton, Checkmark };
    enum class SelectionStyle { None, Blue, Gray, Default };

    explicit TableViewCell(CellStyle style = CellStyle::Default, const QString &reuseIdentifier = QString(),
                           QWidget *parent = nullptr);
    ~TableViewCell() override;

    CellStyle style() const { return m_style; }
    QString reuseIdentifier() const { return m_reuseIdentifier; }

    // The subviews of the standard styles. The detail label exists in every style but shows
    // only in the styles that have one.
    QLabel *textLabel() const { return m_textLabel; }
    QLabel *detailTextLabel() const { return m_detailLabel; }
    QLabel *imageView() const { return m_imageView; }
    // Custom subviews go here; it is laid out beside the accessory.
    QWidget *contentView() const { return m_contentView; }

    AccessoryType accessoryType() const { return m_accessory; }
    void setAccessoryType(AccessoryType type);
    // A custom accessory view (taken) replaces the accessory type's mark.
    QWidget *accessoryView() const { return m_accessoryView; }
    void setAccessoryView(QWidget *view);
    SelectionStyle selectionStyle() const { return m_selectionStyle; }
    void setSelectionStyle(SelectionStyle style) { m_selectionStyle = style; }

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected, bool animated = false);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);

    void setBackgroundColor(const QColor &color);
    QColor backgroundColor() const { return m_background; }
    void setTintColor(const QColor &color);

    // Called before the cell is handed out again by dequeueReusableCellWithIdentifier.
    virtual void prepareForReuse();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void layoutSubviews();

private:
    friend class TableView;
    void setSeparator(bool visible, const QColor &color, int leftInset);

    CellStyle m_style;
    QString m_reuseIdentifier;
    QWidget *m_contentView = nullptr;
    QLabel *m_textLabel = nullptr;
    QLabel *m_detailLabel = nullptr;
    QLabel *m_imageView = nullptr;
    QPointer<QWidget> m_accessoryView;
    AccessoryType m_accessory = AccessoryType::None;
    SelectionStyle m_selectionStyle = SelectionStyle::Default;
    bool m_selected = false;
    bool m_highlighted = false;
    bool m_pressed = false;
    bool m_dragging = false;
    QColor m_background{Qt::white};
    QColor m_tint{0, 122, 255};
    bool m_separatorVisible = false;
    QColor m_separatorColor;
    int m_separatorInset = 15;
    QPointer<TableView> m_table;
};

} // namespace platform
