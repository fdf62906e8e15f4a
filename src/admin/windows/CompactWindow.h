#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace bedrent {

class MaintenanceProgressWindow;

// "数据压缩": rewrites the data file compactly in its place.
// Legacy name TsjysForm (its objectName).
class CompactWindow : public QDialog
{
    Q_OBJECT
public:
    explicit CompactWindow(QWidget *parent = nullptr);

    MaintenanceProgressWindow *progressWindow() const { return m_progress; }

    QLabel *explanation;
    QPushButton *startButton; // "开始压缩"

public Q_SLOTS:
    // "开始压缩": compacts under the progress note; closes once the compacted file is open.
    void start();

private:
    MaintenanceProgressWindow *m_progress;
};

} // namespace bedrent
