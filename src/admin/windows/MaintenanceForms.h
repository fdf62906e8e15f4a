#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace bedrent {

class MaintenanceProgressWindow;

// A maintenance window that explains what it is about to do and starts it with one button, the
// progress note standing by.
class MaintenanceStartWindow : public QDialog
{
    Q_OBJECT
public:
    MaintenanceProgressWindow *progressWindow() const { return m_progress; }

    QLabel *explanation;
    QPushButton *startButton;

public Q_SLOTS:
    // The start button: the work itself.
    virtual void start() = 0;

protected:
    // Named `objectName` under `caption`, explaining with what `text` gives each time it is shown
    // (the data in use decide what applies); the start button is captioned `startCaption` and its
    // faults are told under the caption.
    MaintenanceStartWindow(const QString &objectName, const QString &caption, std::function<QString()> text,
                           const QString &startCaption, int minimumWidth, QWidget *parent);
    void showEvent(QShowEvent *event) override;

    MaintenanceProgressWindow *m_progress;

private:
    std::function<QString()> m_text;
};

// The controls of a window about one path: the field with its choose button beside it, a note
// below them where there is something to say about the data in use, and the action and "取消",
// which closes the window.
struct PathForm
{
    QLineEdit *field;
    QPushButton *choose;
    QPushButton *action;
    QPushButton *cancel;
    QLabel *note;

    // Shows `text` as `note`, or no note when it is empty.
    static void setNote(QLabel *note, const QString &text);

    // Lays them out in `dialog`: the field heard and labelled as `fieldCaption`.
    static PathForm build(QDialog *dialog, const QString &fieldCaption, const QString &chooseCaption,
                          const QString &actionCaption);
};

} // namespace bedrent
