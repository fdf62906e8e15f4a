#pragma once

#include <QLabel>
#include <QPointer>

namespace bedrent {

// A read-only value beside its caption label. Screen readers hear the caption as its name and
// the value as its value and description; the hover text is the value, and all three follow
// every change of the value, empty included.
class ValueLabel : public QLabel
{
    Q_OBJECT
public:
    // Becomes the buddy of `caption`; `caption`'s words ("顾客姓名：" reads "顾客姓名") name it.
    explicit ValueLabel(QLabel *caption, QWidget *parent = nullptr);

    void setValue(const QString &value);
    QString value() const { return text(); }
    void clearValue() { setValue(QString()); }

    // What a caption says without its colon, spacing and shortcut marks: "姓    名：" reads "姓名".
    static QString captionWords(const QString &caption);
    // The caption's words, as the caption reads now.
    QString captionName() const;
    QLabel *caption() const { return m_caption; }

private:
    QPointer<QLabel> m_caption;
    QString m_fallbackName;
};

} // namespace bedrent
