#pragma once

#include <QDialog>

class QLabel;

namespace bedrent {

// The small note without buttons shown while the data file is compacted or cleaned up; its
// caption is set by the window that shows it.
// Legacy name TysgcForm (its objectName).
class MaintenanceProgressWindow : public QDialog
{
    Q_OBJECT
public:
    explicit MaintenanceProgressWindow(QWidget *parent = nullptr);

    // Shows `text` under `caption`, without waiting, and paints it at once.
    void showNote(const QString &caption, const QString &text);
    QString text() const;

    QLabel *panel; // the one panel of text
};

// Shows a progress note for as long as it lives, whatever way the work ends.
class ProgressNote
{
public:
    ProgressNote(MaintenanceProgressWindow &window, const QString &caption, const QString &text);
    ~ProgressNote();
    ProgressNote(const ProgressNote &) = delete;
    ProgressNote &operator=(const ProgressNote &) = delete;

private:
    MaintenanceProgressWindow &m_window;
};

} // namespace bedrent
