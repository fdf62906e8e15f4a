#pragma once

#include <QFrame>

class QLabel;
class QLineEdit;
class QTimer;

namespace bedrent {

class ValueLabel;

// The board's left panel: the clock, the rental-type caption, the selected bed's rental
// (customer, price, start, elapsed time, deposit, amount due), the quick-find box and a picture.
class InfoPanel : public QFrame
{
    Q_OBJECT
public:
    static constexpr int Width = 180;
    // The information lines, top to bottom.
    enum Field { Customer, Price, Start, Elapsed, Deposit, Due, FieldCount };

    explicit InfoPanel(QWidget *parent = nullptr);

    // Type caption back to "出租类型", every value empty.
    void clear();
    void setType(const QString &type);
    QString type() const;
    void setValue(Field field, const QString &text);
    QString value(Field field) const;
    // The fixed caption of a line ("顾客姓名：", ...).
    static QString caption(Field field);

    QLineEdit *quickFind() const { return m_find; }

Q_SIGNALS:
    // Enter in the quick-find box, with the box's text as typed.
    void quickFindEntered(const QString &text);

private:
    void tick();

    QLabel *m_time;
    QLabel *m_date;
    QLabel *m_type;
    ValueLabel *m_values[FieldCount];
    QLineEdit *m_find;
    QTimer *m_clock;
};

} // namespace bedrent
