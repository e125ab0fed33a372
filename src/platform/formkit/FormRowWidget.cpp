#include "platform/formkit/FormRowWidget.h"

#include "platform/formkit/FormColors.h"
#include "platform/formkit/FormElements.h"
#include "platform/formkit/FormRoot.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace platform {

namespace {

QString cssAlign(Qt::Alignment align)
{
    if (align & Qt::AlignHCenter)
        return QStringLiteral("center");
    if (align & Qt::AlignRight)
        return QStringLiteral("right");
    return QStringLiteral("left");
}

// The edit that turns `before` into `after`, as one replaced range.
struct TextEdit
{
    int position;
    int length;
    QString replacement;
};

TextEdit diff(const QString &before, const QString &after)
{
    int prefix = 0;
    const int shorter = int(qMin(before.size(), after.size()));
    while (prefix < shorter && before.at(prefix) == after.at(prefix))
        ++prefix;
    int suffix = 0;
    while (suffix < shorter - prefix
           && before.at(before.size() - 1 - suffix) == after.at(after.size() - 1 - suffix))
        ++suffix;
    return {prefix, int(before.size()) - prefix - suffix, after.mid(prefix, after.size() - prefix - suffix)};
}

} // namespace

FormRowWidget::FormRowWidget(FormElementPtr element, std::function<void(FormElement &)> onTap, QWidget *parent)
    : QWidget(parent)
    , m_element(std::move(element))
    , m_onTap(std::move(onTap))
{
    setMinimumHeight(kRowHeight);
    if (dynamic_cast<FormButtonElement *>(m_element.get()))
        buildButton();
    else if (auto *entry = dynamic_cast<FormEntryElement *>(m_element.get()))
        buildEntry(*entry);
    else
        buildLine();
    if (!m_element->key().isEmpty() && !m_edit && !m_button)
        setObjectName(m_element->key());
    refresh();
}

void FormRowWidget::buildButton()
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_button = new QPushButton(this);
    m_button->setObjectName(m_element->key());
    m_button->setMinimumHeight(kRowHeight);
    m_button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_button->setCursor(Qt::PointingHandCursor);
    layout->addWidget(m_button);
    connect(m_button, &QPushButton::clicked, this, [this] {
        FormElementPtr keep = m_element;
        if (m_onTap)
            m_onTap(*keep);
    });
}

void FormRowWidget::buildEntry(FormEntryElement &entry)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(15, 0, 15, 0);
    m_title = new Label(this);
    layout->addWidget(m_title);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(entry.key());
    m_edit->setFrame(false);
    m_edit->setText(entry.textValue());
    m_edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    layout->addWidget(m_edit, 1);
    connect(m_edit, &QLineEdit::textEdited, this, &FormRowWidget::entryEdited);
    connect(m_edit, &QLineEdit::returnPressed, this, &FormRowWidget::entryReturned);
}

void FormRowWidget::buildLine()
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(15, 0, 10, 0);
    m_title = new Label(this);
    layout->addWidget(m_title);
    layout->addStretch(1);
    if (dynamic_cast<FormBadgeElement *>(m_element.get())) {
        m_badge = new QLabel(this);
        m_badge->setObjectName(QStringLiteral("badge"));
        layout->addWidget(m_badge);
    } else {
        m_value = new QLabel(this);
        m_value->setObjectName(QStringLiteral("value"));
        m_value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_value->setWordWrap(true);
        layout->addWidget(m_value);
    }
    m_chevron = new QLabel(QStringLiteral("\u203A"), this);
    m_chevron->setObjectName(QStringLiteral("chevron"));
    layout->addWidget(m_chevron);
}

void FormRowWidget::refresh()
{
    const FormAppearancePtr look = m_element->effectiveAppearance();
    fillBackground(this, look->backgroundColorEnabled);

    if (m_button) {
        m_button->setText(m_element->title());
        m_button->setFont(look->labelFont);
        m_button->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border:none;text-align:%3;"
                                               "padding:0 15px;}")
                                    .arg(cssColor(look->backgroundColorEnabled), cssColor(look->actionColorEnabled),
                                         cssAlign(look->buttonAlign)));
        return;
    }

    m_title->setText(m_element->title());
    m_title->setFont(look->labelFont);
    m_title->setVisible(!m_element->title().isEmpty());

    if (auto *entry = dynamic_cast<FormEntryElement *>(m_element.get())) {
        if (m_edit->text() != entry->textValue())
            m_edit->setText(entry->textValue());
        m_edit->setPlaceholderText(entry->placeholder());
        m_edit->setEchoMode(entry->secureTextEntry() ? QLineEdit::Password : QLineEdit::Normal);
        m_edit->setFont(look->entryFont);
        return;
    }

    if (auto *badge = dynamic_cast<FormBadgeElement *>(m_element.get())) {
        m_badge->setText(badge->badge());
        m_badge->setFont(look->valueFont);
        m_badge->setVisible(!badge->badge().isEmpty());
        m_badge->setStyleSheet(QStringLiteral("color:white;background:%1;border-radius:9px;padding:1px 8px;")
                                   .arg(cssColor(badge->badgeColor())));
    } else {
        QString value;
        if (auto *label = dynamic_cast<FormLabelElement *>(m_element.get()))
            value = label->value();
        else if (auto *choice = dynamic_cast<FormChoiceElement *>(m_element.get()))
            value = choice->shownText();
        else if (auto *date = dynamic_cast<FormDateElement *>(m_element.get()))
            value = date->shownText();
        m_value->setText(value);
        m_value->setFont(look->valueFont);
        setTextColor(m_value, look->valueColor);
    }
    setTextColor(m_chevron, QColor(0xc7, 0xc7, 0xcc));
    m_chevron->setFont(fontWithSize(m_chevron->font(), 20));
    const bool selectable = m_element->isSelectable();
    m_chevron->setVisible(selectable);
    setCursor(selectable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void FormRowWidget::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    QWidget::mousePressEvent(event);
}

void FormRowWidget::mouseReleaseEvent(QMouseEvent *event)
{
    const bool tapped = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (tapped && !m_edit && m_element->isSelectable() && m_onTap) {
        FormElementPtr keep = m_element;
        m_onTap(*keep);
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void FormRowWidget::entryEdited(const QString &text)
{
    auto *entry = static_cast<FormEntryElement *>(m_element.get());
    const QString before = entry->textValue();
    if (FormEntryDelegate *delegate = entry->delegate()) {
        const TextEdit edit = diff(before, text);
        if (!delegate->formEntryShouldChange(*entry, edit.position, edit.length, edit.replacement)) {
            const int cursor = edit.position;
            m_edit->setText(before);
            m_edit->setCursorPosition(qMin(cursor, int(before.size())));
            return;
        }
    }
    // An emptied entry holds the empty text, which is not the same as no text at all.
    entry->setTextValue(text.isNull() ? QStringLiteral("") : text);
}

void FormRowWidget::entryReturned()
{
    auto *entry = static_cast<FormEntryElement *>(m_element.get());
    if (FormEntryDelegate *delegate = entry->delegate(); delegate && !delegate->formEntryShouldReturn(*entry))
        return;
    if (entry->returnKeyType() == FormReturnKeyType::Done)
        m_edit->clearFocus();
    else if (entry->returnKeyType() == FormReturnKeyType::Next)
        focusNextPrevChild(true);
}

} // namespace platform
