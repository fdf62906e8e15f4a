#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <gtest/gtest.h>

namespace bedrent::test {

// A member of a zip file (a part of an xlsx workbook) as text, read with unzip; empty where
// unzip is not installed, which a test takes as a reason to skip.
inline QString zipMember(const QString &path, const QString &member)
{
    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    if (unzip.isEmpty())
        return {};
    QProcess p;
    p.start(unzip, {QStringLiteral("-p"), path, member});
    EXPECT_TRUE(p.waitForFinished(30000)) << "unzip did not end";
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace bedrent::test
