#pragma once

#include <QDialog>
#include <QHash>
#include <functional>

class QGridLayout;
class QPushButton;

namespace bedrent {

// A hub of captioned buttons, each opening one window. Every button first checks the permission
// named by its caption; what it then opens is set with setOpener (the hub's own windows by the
// hub, the others by the main window). The subclass makes the buttons and lays them out.
class HubWindow : public QDialog
{
    Q_OBJECT
public:
    using Opener = std::function<void()>;

    // What the button `caption` opens once its permission passed; replaces an earlier one.
    void setOpener(const QString &caption, Opener open);
    // The button's command: refused (error box) without the permission; otherwise opens its
    // window. True when it got past the check.
    bool run(const QString &caption);

    QPushButton *button(const QString &caption) const { return m_buttons.value(caption); }

protected:
    explicit HubWindow(QWidget *parent = nullptr);

    // The button `caption` in `parent`, named `objectName`, which runs its caption's command.
    QPushButton *addButton(QWidget *parent, const QString &objectName, const QString &caption);
    // Buttons for `captions` in two columns of four (BitBtn1 on down the first column), each at
    // least `minimum` large.
    QGridLayout *addButtonColumns(const QStringList &captions, const QSize &minimum);

private:
    QHash<QString, QPushButton *> m_buttons;
    QHash<QString, Opener> m_openers;
};

} // namespace bedrent
