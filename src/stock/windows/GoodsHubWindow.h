#pragma once

#include <QDialog>
#include <QHash>
#include <functional>

class QPushButton;

namespace bedrent {

// "商品管理": the hub of every goods window. Each button first checks the permission named by
// its caption, then opens its window; the supplier and warehouse windows are its own, the others
// are given by the main window (they live in subsystems that build on this one).
// Legacy name TspglForm (its objectName).
class GoodsHubWindow : public QDialog
{
    Q_OBJECT
public:
    using Opener = std::function<void()>;

    explicit GoodsHubWindow(QWidget *parent = nullptr);

    // The eleven captions, in button order.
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
