#include "core/report/ReportPdf.h"

#include "core/report/ReportRenderer.h"

#include <QFile>
#include <QPdfWriter>

namespace bedrent::report {

bool savePdf(const Report &report, const QString &path, QString *error)
{
    const ReportRenderer renderer(report);
    const bool existed = QFile::exists(path);
    bool ok = false;
    {
        QPdfWriter writer(path);
        writer.setResolution(600);
        writer.setPageLayout(renderer.pageLayout());
        writer.setTitle(report.name());
        writer.setCreator(QStringLiteral("岚舟医院租床管理系统"));
        ok = renderer.print(writer);
    }
    if (!ok) {
        // A half-written file of our own is no use; somebody else's file is left alone.
        if (!existed)
            QFile::remove(path);
        if (error)
            *error = QStringLiteral("无法写入文件：") + path;
    }
    return ok;
}

} // namespace bedrent::report
