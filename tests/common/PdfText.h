#pragma once

// Checks that a report's PDF, read back by pdftotext (poppler-utils), says what the report
// prints: the text a customer copies or searches, and the proof that every glyph was embedded
// under its own character. One line per report:
//     EXPECT_TRUE(test::pdfReadsAsPrinted(report));

#include "core/report/PageLayout.h"
#include "core/report/Report.h"
#include "core/report/ReportPdf.h"
#include "core/report/ReportRenderer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace bedrent::test {

// The text without any blank, so that the spacing pdftotext guesses does not count.
inline QString withoutBlanks(const QString &text)
{
    QString out;
    for (const QChar c : text)
        if (!c.isSpace())
            out += c;
    return out;
}

// What the report prints, page by page ('\f' between pages as pdftotext puts it), one line per
// row of texts on the paper: the texts whose middles are level, left to right, blanks dropped.
inline QStringList printedLines(const report::ReportRenderer &renderer)
{
    QStringList lines;
    for (int p = 0; p < renderer.pageCount(); ++p) {
        if (p > 0)
            lines << QStringLiteral("\f");
        QVector<report::PageLayout::Text> texts;
        for (const report::PageLayout::Text &t : renderer.pages()[p].texts)
            if (!withoutBlanks(t.text).isEmpty())
                texts << t;
        std::stable_sort(texts.begin(), texts.end(), [](const auto &a, const auto &b) {
            return a.rect.center().y() < b.rect.center().y();
        });
        double rowY = -1e9;
        QVector<report::PageLayout::Text> row;
        const auto flush = [&] {
            std::stable_sort(row.begin(), row.end(),
                             [](const auto &a, const auto &b) { return a.rect.left() < b.rect.left(); });
            QString line;
            for (const report::PageLayout::Text &t : row)
                line += withoutBlanks(t.text);
            if (!line.isEmpty())
                lines << line;
            row.clear();
        };
        for (const report::PageLayout::Text &t : texts) {
            if (t.rect.center().y() - rowY > 0.5)
                flush();
            if (row.isEmpty())
                rowY = t.rect.center().y();
            row << t;
        }
        flush();
    }
    return lines;
}

// pdftotext -layout of the file, one entry per non-blank line, blanks dropped, '\f' between
// pages; empty with `error` set when pdftotext cannot be run.
inline QStringList pdfLines(const QString &path, QString *error)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) {
        *error = QStringLiteral("pdftotext not found (Debian package poppler-utils)");
        return {};
    }
    QProcess p;
    p.start(tool, {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path,
                   QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *error = QStringLiteral("pdftotext failed: ") + QString::fromUtf8(p.readAllStandardError());
        return {};
    }
    QString text = QString::fromUtf8(p.readAllStandardOutput());
    // pdftotext ends every page, the last one too, with a form feed.
    if (text.endsWith(u'\f'))
        text.chop(1);
    QStringList lines;
    const QStringList pages = text.split(u'\f');
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0)
            lines << QStringLiteral("\f");
        for (const QString &line : pages[i].split(u'\n'))
            if (const QString kept = withoutBlanks(line); !kept.isEmpty())
                lines << kept;
    }
    return lines;
}

// The report written by the program's own PDF path reads back, line by line and character by
// character, as the report prints it. BEDRENT_TEST_OUTPUT keeps the PDF there as `keep`.pdf
// (the report's name unless given).
inline ::testing::AssertionResult pdfReadsAsPrinted(const report::Report &report, const QString &keep = {})
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    QString error;
    if (!report::savePdf(report, path, &error))
        return ::testing::AssertionFailure() << report.name().toStdString() << ": " << error.toStdString();
    if (const QString out = qEnvironmentVariable("BEDRENT_TEST_OUTPUT"); !out.isEmpty()) {
        QDir().mkpath(out);
        const QString copy = out + u'/' + (keep.isEmpty() ? report.name() : keep) + QStringLiteral(".pdf");
        QFile::remove(copy);
        QFile::copy(path, copy);
    }
    const QStringList read = pdfLines(path, &error);
    if (!error.isEmpty())
        return ::testing::AssertionFailure() << error.toStdString();
    const QStringList printed = printedLines(report::ReportRenderer(report));
    if (read == printed)
        return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    failure << report.name().toStdString() << ": the PDF does not read as printed";
    for (qsizetype i = 0; i < std::max(read.size(), printed.size()); ++i) {
        const QString want = printed.value(i), got = read.value(i);
        failure << "\n" << (want == got ? "  " : "≠ ") << "printed: " << want.toStdString()
                << "\n    read:    " << got.toStdString();
    }
    return failure;
}

} // namespace bedrent::test
