#include "platform/widgets/NumEdit.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include <QKeyEvent>
#include <QLineEdit>

#include "platform/core/Format.h"
#include "platform/widgets/NumberValidator.h"
#include "platform/widgets/TextWidth.h"

namespace orv::ui {

namespace {

// Which commas of an edit's text were typed as points. Kept up to date from
// every change of the text: a comma inserted by the key a typed point became
// is marked, any other character (typed, pasted or set) is not.
class TypedPoints : public QObject {
public:
    explicit TypedPoints(QLineEdit *edit)
        : QObject(edit), m_text(edit->text()), m_point(std::size_t(m_text.size()), false)
    {
        setObjectName(QStringLiteral("orvTypedPoints"));
        connect(edit, &QLineEdit::textChanged, this, &TypedPoints::changed);
    }

    static TypedPoints *of(const QLineEdit *edit)
    {
        return edit->findChild<TypedPoints *>(QStringLiteral("orvTypedPoints"), Qt::FindDirectChildrenOnly);
    }

    // The comma about to replace the selection (or go in at the cursor) is a
    // typed point.
    void expectPoint(const QLineEdit *edit)
    {
        const int from = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
        const int to = edit->hasSelectedText() ? edit->selectionEnd() : from;
        m_expected = Expected{edit->text().left(from) + fmt::DecimalSeparator + edit->text().mid(to), from, to};
    }

    // Every comma before `end` was typed as a point.
    bool onlyPointsBefore(int end) const
    {
        for (int i = 0; i < std::min(end, int(m_text.size())); ++i)
            if (m_text[i] == fmt::DecimalSeparator && !m_point[std::size_t(i)])
                return false;
        return true;
    }

private:
    struct Expected {
        QString text;
        int from = 0, to = 0;
    };

    void changed(const QString &text)
    {
        std::vector<bool> point;
        if (m_expected && m_expected->text == text) {
            point.assign(m_point.begin(), m_point.begin() + m_expected->from);
            point.push_back(true);
            point.insert(point.end(), m_point.begin() + m_expected->to, m_point.end());
        } else {
            // What the change left alone keeps its mark.
            qsizetype prefix = 0;
            while (prefix < text.size() && prefix < m_text.size() && text[prefix] == m_text[prefix])
                ++prefix;
            qsizetype suffix = 0;
            while (suffix < text.size() - prefix && suffix < m_text.size() - prefix
                   && text[text.size() - 1 - suffix] == m_text[m_text.size() - 1 - suffix])
                ++suffix;
            point.assign(m_point.begin(), m_point.begin() + prefix);
            point.resize(std::size_t(text.size() - suffix), false);
            point.insert(point.end(), m_point.end() - suffix, m_point.end());
        }
        m_expected.reset();
        m_text = text;
        m_point = std::move(point);
    }

    QString m_text;
    std::vector<bool> m_point;   // per character of m_text
    std::optional<Expected> m_expected;
};

// A typed '.' as the forced decimal comma.
QKeyEvent *commaForPoint(QKeyEvent *event, std::unique_ptr<QKeyEvent> &replacement)
{
    if (fmt::DecimalSeparator != u',' || event->text() != QStringLiteral("."))
        return event;
    replacement = std::make_unique<QKeyEvent>(event->type(), Qt::Key_Comma, event->modifiers(),
                                              QString(fmt::DecimalSeparator), event->isAutoRepeat(),
                                              ushort(event->count()));
    return replacement.get();
}

} // namespace

QKeyEvent *decimalCommaKey(QLineEdit *edit, QKeyEvent *event, std::unique_ptr<QKeyEvent> &replacement)
{
    QKeyEvent *key = commaForPoint(event, replacement);
    if (key != event && edit) {
        TypedPoints *points = TypedPoints::of(edit);
        if (!points)
            points = new TypedPoints(edit);   // owned by the edit
        points->expectPoint(edit);
    }
    return key;
}

void groupingBeforeComma(QLineEdit *edit, const QKeyEvent *event)
{
    if (!edit || fmt::DecimalSeparator != u',' || event->text() != QString(fmt::DecimalSeparator))
        return;
    const int cursor = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const QString text = edit->text();
    QString before = text.left(cursor);
    if (!before.contains(fmt::DecimalSeparator))
        return;
    // A comma typed as such before it: no notation has two, so the text
    // stays as typed and is refused when read.
    const TypedPoints *points = TypedPoints::of(edit);
    if (!points || !points->onlyPointsBefore(cursor))
        return;
    before.replace(fmt::DecimalSeparator, fmt::ThousandSeparator);
    const int end = edit->hasSelectedText() ? edit->selectionEnd() : cursor;
    edit->setText(before + text.mid(cursor));
    edit->setSelection(cursor, end - cursor);   // what was selected is typed over as before
    if (end == cursor)
        edit->setCursorPosition(cursor);
}

QKeyEvent *numberKey(QLineEdit *edit, QKeyEvent *event, std::unique_ptr<QKeyEvent> &replacement)
{
    groupingBeforeComma(edit, event);
    return decimalCommaKey(edit, event, replacement);
}

NumEdit::NumEdit(QWidget *parent)
    : QLineEdit(parent)
{
    m_validator = new NumberValidator(this);
    setValidator(m_validator);
    setAmount(false);
    setAlignment(Qt::AlignRight);
}

void NumEdit::setAmount(bool amount)
{
    m_amount = amount;
    m_validator->setAmount(amount);
}

std::optional<Money> NumEdit::money() const
{
    return fmt::parseMoney(text(), m_amount ? fmt::Notation::Amount : fmt::Notation::Plain);
}

std::optional<std::int64_t> NumEdit::fixed(int decimals) const
{
    return fmt::parseFixed(text(), decimals, m_amount ? fmt::Notation::Amount : fmt::Notation::Plain);
}

QSize NumEdit::minimumSizeHint() const
{
    const QSize base = QLineEdit::minimumSizeHint();
    if (maxLength() <= 0 || maxLength() > 30)
        return base;
    return {std::max(base.width(), lineEditWidthFor(this, QString(maxLength(), QLatin1Char('9')))), base.height()};
}

void NumEdit::keyPressEvent(QKeyEvent *event)
{
    std::unique_ptr<QKeyEvent> replacement;
    QKeyEvent *key = numberKey(this, event, replacement);
    QLineEdit::keyPressEvent(key);
    event->setAccepted(key->isAccepted());
}

} // namespace orv::ui
