/*
 * Keeps a value label and what assistive tools read from it in step. The constructor installs an
 * accessibility factory once per process; Qt calls it when a client asks for a label, and the
 * interface it returns reads caption and text live. That leaves setValue() to store the value and
 * announce the change.
 */
#include "ui/ValueLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QRegularExpression>

namespace bedrent {

namespace {

// Reads the label as it is now, so a value set by any route is what is heard.
class ValueLabelAccessible : public QAccessibleWidget
{
public:
    explicit ValueLabelAccessible(ValueLabel *label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        const auto *label = static_cast<const ValueLabel *>(widget());
        switch (t) {
        case QAccessible::Name: return label->captionName();
        case QAccessible::Value:
        case QAccessible::Description: return label->text();
        default: return QAccessibleWidget::text(t);
        }
    }
};

// Qt offers the class names of the object's inheritance chain one by one, so subclasses arrive
// here too; null leaves the object to other factories.
QAccessibleInterface *valueLabelFactory(const QString &key, QObject *object)
{
    if (key == QLatin1String(ValueLabel::staticMetaObject.className()))
        if (auto *label = qobject_cast<ValueLabel *>(object))
            return new ValueLabelAccessible(label);
    return nullptr;
}

} // namespace

ValueLabel::ValueLabel(QLabel *caption, QWidget *parent)
    : QLabel(parent)
    , m_caption(caption)
{
    static const bool installed = [] {
        QAccessible::installFactory(valueLabelFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setTextFormat(Qt::PlainText);
    if (caption) {
        caption->setBuddy(this);
        m_fallbackName = captionWords(caption->text());
    }
    // Lookups by name (tests, other windows) find the value by its caption.
    setAccessibleName(m_fallbackName);
}

QString ValueLabel::captionWords(const QString &caption)
{
    static const QRegularExpression noise(QStringLiteral("[\\s：:&]"));
    return QString(caption).remove(noise);
}

QString ValueLabel::captionName() const
{
    // The guarded pointer turns null when the caption is deleted; the words saved at construction
    // then stand in.
    return m_caption ? captionWords(m_caption->text()) : m_fallbackName;
}

void ValueLabel::setValue(const QString &value)
{
    // The hover text is compared as well, because a plain setText() may already have set the same
    // text without it.
    if (value == text() && toolTip() == value)
        return;
    setText(value);
    setToolTip(value);
    QAccessibleValueChangeEvent changed(this, value);
    QAccessible::updateAccessibility(&changed);
    QAccessibleEvent described(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&described);
}

} // namespace bedrent
