#pragma once

#include <QDialog>
#include <QHash>
#include <functional>

class QPushButton;

namespace bedrent {

// "营业查询": the hub of the business queries. Each button first checks the permission named by
// its caption, then opens its window: the hung bills, the rental statistics and the business
// reports are its own; the main window gives the others.
// Legacy name TyycxForm (its objectName).
class BusinessQueriesWindow : public QDialog
{
    Q_OBJECT
public:
    using Opener = std::function<void()>;

    explicit BusinessQueriesWindow(QWidget *parent = nullptr);

    // The eight captions, in button order.
    static const QStringList Captions;

    // What the button `caption` opens once its permission passed; replaces an earlier one.
    void setOpener(const QString &caption, Opener open);
    // The button's command: refused (error box) without the permission; otherwise opens its
    // window. True when it got past the check.
    bool run(const QString &caption);

    QPushButton *button(const QString &caption) const { return m_buttons.value(caption); }

private:
    QHash<QString, QPushButton *> m_buttons;
    QHash<QString, Opener> m_openers;
};

} // namespace bedrent
