/*
 * Builds a fixed-size question dialog: the style's information icon beside a word-wrapped message,
 * with Ja accepting and Nee rejecting, so exec() returns Accepted or Rejected. Callers set the
 * text with zetMelding before running it.
 */
#include "common/FrmDialoog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace orv {

TFrmDialoog::TFrmDialoog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmDialoog"));
    setWindowTitle(QStringLiteral("Informatie"));
    setFixedSize(323, 140);

    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("ImageInformatie"));
    // The icon is scaled to the style's message-box icon size, so it matches standard message
    // boxes.
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this).pixmap(size, size));
    icon->setAlignment(Qt::AlignTop);

    LabelMelding = new QLabel(QStringLiteral("<melding>"), this);
    LabelMelding->setObjectName(QStringLiteral("LabelMelding"));
    LabelMelding->setWordWrap(true);
    // Plain text, so a message that contains '<' is shown as written and not parsed as markup.
    LabelMelding->setTextFormat(Qt::PlainText);
    LabelMelding->setMinimumWidth(217);

    ButtonJa = new QPushButton(QStringLiteral("&Ja"), this);
    ButtonJa->setObjectName(QStringLiteral("ButtonJa"));
    // Default button: Enter answers Ja.
    ButtonJa->setDefault(true);
    ButtonNee = new QPushButton(QStringLiteral("&Nee"), this);
    ButtonNee->setObjectName(QStringLiteral("ButtonNee"));
    connect(ButtonJa, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonNee, &QPushButton::clicked, this, &QDialog::reject);

    auto *top = new QHBoxLayout;
    top->addWidget(icon);
    top->addWidget(LabelMelding, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonJa);
    buttons->addWidget(ButtonNee);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
}

void TFrmDialoog::zetMelding(const QString &text)
{
    // Replaces the "<melding>" placeholder.
    LabelMelding->setText(text);
}

} // namespace orv
