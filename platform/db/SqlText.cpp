#include "platform/db/SqlText.h"

#include <algorithm>

namespace orv::db::sqltext {

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// Walks the text outside quotes and comments; calls onText(position) for
// every character there, which answers how many characters it took (at
// least 1), and onQuoted(end) after each quoted name or text.
template<typename F, typename Q>
void scanCode(const QString &sql, F onText, Q onQuoted)
{
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"' || c == u'[' || c == u'`') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            ++i;
            while (i < n && sql[i] != close)
                ++i;
            i = std::min(i + 1, n);
            onQuoted(i);
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i < n && sql[i] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else {
            i += std::max<qsizetype>(1, onText(i));
        }
    }
}

template<typename F>
void scanCode(const QString &sql, F onText)
{
    scanCode(sql, onText, [](qsizetype) {});
}

bool isWordAt(const QString &sql, qsizetype i, QLatin1StringView word)
{
    if (i > 0 && isNameChar(sql[i - 1]))
        return false;
    if (QStringView(sql).mid(i, word.size()).compare(word, Qt::CaseInsensitive) != 0)
        return false;
    const qsizetype end = i + word.size();
    return end >= sql.size() || !isNameChar(sql[end]);
}

// Walks the text; calls onParam(start, length, name) for each parameter.
template<typename F>
void scan(const QString &sql, F onParam)
{
    scanCode(sql, [&](qsizetype i) -> qsizetype {
        const qsizetype n = sql.size();
        if (sql[i] != u':' || i + 1 >= n || !(sql[i + 1].isLetter() || sql[i + 1] == u'_')
            || (i > 0 && sql[i - 1] == u':'))
            return 1;
        qsizetype j = i + 1;
        while (j < n && isNameChar(sql[j]))
            ++j;
        onParam(i, j - i, sql.mid(i + 1, j - i - 1));
        return j - i;
    });
}

} // namespace

QString withoutEnd(const QString &sql)
{
    // The end of the code: after the last character outside comments that
    // is no blank and no semicolon (a quoted name or text counts as code).
    qsizetype end = 0;
    bool semicolon = false;
    bool second = false;
    const auto code = [&](qsizetype to) {
        second = second || semicolon;
        end = to;
    };
    scanCode(
        sql,
        [&](qsizetype i) -> qsizetype {
            if (sql[i] == u';')
                semicolon = true;
            else if (!sql[i].isSpace())
                code(i + 1);
            return 1;
        },
        code);
    return second ? QString() : sql.left(end);
}

QString withoutOrderBy(const QString &sql)
{
    int depth = 0;
    qsizetype orderBy = -1;
    scanCode(sql, [&](qsizetype i) -> qsizetype {
        const QChar c = sql[i];
        if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (depth == 0 && isWordAt(sql, i, QLatin1StringView("ORDER"))) {
            qsizetype j = i + 5;
            while (j < sql.size() && sql[j].isSpace())
                ++j;
            if (isWordAt(sql, j, QLatin1StringView("BY")))
                orderBy = i;
            return 5;
        } else if (depth == 0 && orderBy >= 0
                   && (isWordAt(sql, i, QLatin1StringView("LIMIT")) || isWordAt(sql, i, QLatin1StringView("OFFSET")))) {
            orderBy = -2;   // the order decides which rows count
        }
        return 1;
    });
    return orderBy >= 0 ? sql.left(orderBy) : sql;
}

QStringList parameterNames(const QString &sql)
{
    QStringList names;
    scan(sql, [&](qsizetype, qsizetype, const QString &name) {
        for (const QString &n : names)
            if (n.compare(name, Qt::CaseInsensitive) == 0)
                return;
        names << name;
    });
    return names;
}

QString bindNamed(const QString &sql, const std::function<QVariant(const QString &)> &valueOf, QVariantList &binds)
{
    QString out;
    qsizetype copied = 0;
    scan(sql, [&](qsizetype start, qsizetype length, const QString &name) {
        out += QStringView(sql).mid(copied, start - copied);
        out += u'?';
        copied = start + length;
        binds << valueOf(name);
    });
    out += QStringView(sql).mid(copied);
    return out;
}

QString foldedText(const QString &expression)
{
    // orv_fold is registered on every connection (Database::connect).
    return QStringLiteral("orv_fold(") + expression + u')';
}

QString foldCase(const QString &text)
{
    return text.toCaseFolded();
}

QString rowNumber()
{
    // Every table of the layer has the engine's rowid (none is made WITHOUT
    // ROWID), and no AUTOINCREMENT: a new row gets one more than the highest.
    return QStringLiteral("rowid");
}

} // namespace orv::db::sqltext
