#pragma once

// Texts no front desk types on purpose but some paste: very long, emoji, combining marks,
// right-to-left scripts, quotes and backslashes, LIKE's wildcards, control characters. Each
// begins with one plain letter, so that every even limit falls inside a surrogate pair.

#include <QString>
#include <QStringList>
#include <vector>

namespace bedrent::test {

struct OddText
{
    const char *what;
    QString text;
    // pdftotext reads it back from a PDF as held: not emoji (no font of the test machine has
    // them), right-to-left text (read in the order drawn), marks or invisible format characters.
    bool readsBack = false;
};

// `piece` over and over, to `size` UTF-16 units or one fewer: never half a character.
inline QString repeated(const QString &piece, int size)
{
    QString out;
    while (out.size() < size)
        out += piece;
    out.truncate(size);
    if (out.back().isHighSurrogate())
        out.chop(1);
    return out;
}

namespace oddtext {
inline const QString Emoji = QStringLiteral("😀🏥🛏️");
inline const QString Family = QStringLiteral("👨‍👩‍👧‍👦"); // four people joined by ZWJ
inline const QString Combining = QStringLiteral("e\u0301a\u0308Z\u0324\u0354\u0367\u0311\u0313");
inline const QString Arabic = QStringLiteral("مريض رقم ١٢٣");
inline const QString Hebrew = QStringLiteral("שלום עולם");
inline const QString Quotes = QStringLiteral("O'Brien \"王\" '');--");
inline const QString Backslash = QStringLiteral("C:\\new\\table\\ \\\\ \\'");
inline const QString Wildcards = QStringLiteral("50%_off %% __");
inline const QString Controls = QStringLiteral("a\tb\nc\r\nd\u0001c\u0007d\u001be\u007ff\u0085g\u200eh\u202ei\ufeff");
} // namespace oddtext

inline const std::vector<OddText> &oddTexts()
{
    using namespace oddtext;
    static const std::vector<OddText> texts = {
        {"2,000 characters", repeated(QStringLiteral("长文本long"), 2000), true},
        {"emoji", QStringLiteral("a") + repeated(Emoji, 2000)},
        {"ZWJ sequences", QStringLiteral("a") + repeated(Family, 2000)},
        {"combining marks", repeated(Combining, 400)},
        {"Arabic", Arabic},
        {"Hebrew mixed with Chinese", Hebrew + QStringLiteral(" 王小明 ") + Hebrew},
        {"quotes", Quotes, true},
        {"backslash", Backslash, true},
        {"% and _", Wildcards, true},
        {"control characters", Controls},
        {"a mix", QStringLiteral("a") + repeated(Emoji + Combining + Arabic + Quotes + Backslash + Wildcards + Controls + Family, 2000)},
    };
    return texts;
}

// What a field of `limit` keeps of `typed`: its start, in whole characters.
inline QString keptBy(int limit, const QString &typed)
{
    QString kept = typed.left(limit);
    if (!kept.isEmpty() && kept.back().isHighSurrogate())
        kept.chop(1);
    return kept;
}

// What a one-line field of `limit` keeps of `typed`: its start, control characters as blanks.
inline QString keptInLine(int limit, const QString &typed)
{
    QString kept = keptBy(limit, typed);
    for (QChar &c : kept)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    return kept;
}

// What a field made of `typed`, in words for the table of outcomes.
inline QString oddOutcome(const QString &typed, const QString &kept)
{
    if (kept == typed)
        return QStringLiteral("kept whole (%1)").arg(kept.size());
    if (kept.isEmpty())
        return QStringLiteral("emptied");
    if (typed.startsWith(kept))
        return QStringLiteral("cut to %1%2").arg(kept.size()).arg(kept.isValidUtf16() ? QString() : QStringLiteral(", half a character"));
    if (kept == keptInLine(int(kept.size()), typed))
        return QStringLiteral("%1 kept, control characters as blanks").arg(kept.size());
    return QStringLiteral("changed (%1 kept of %2)").arg(kept.size()).arg(typed.size());
}

} // namespace bedrent::test
