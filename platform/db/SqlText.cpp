#include "platform/db/SqlText.h"

namespace orv::db::sqltext {

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// Walks the text; calls onParam(start, length, name) for each parameter.
template<typename F>
void scan(const QString &sql, F onParam)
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
            ++i;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i < n && sql[i] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == u':' && i + 1 < n && (sql[i + 1].isLetter() || sql[i + 1] == u'_')
                   && (i == 0 || sql[i - 1] != u':')) {
            qsizetype j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            onParam(i, j - i, sql.mid(i + 1, j - i - 1));
            i = j;
        } else {
            ++i;
        }
    }
}

} // namespace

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

} // namespace orv::db::sqltext
