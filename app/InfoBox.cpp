#include "app/InfoBox.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ProgrammaVersie.h"

namespace orv {

TInfoBox::TInfoBox(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("InfoBox"));
    setWindowTitle(QStringLiteral("Info"));
    ProductName = new QLabel(QStringLiteral("Orvanta"), this);
    ProductName->setObjectName(QStringLiteral("ProductName"));
    // The bold 24-pixel font is made from a copy of the label's own font, so its family stays as
    // it was.
    QFont groot = ProductName->font();
    groot.setBold(true);
    groot.setPixelSize(24);
    ProductName->setFont(groot);
    // The version text comes from programmaVersie() at construction.
    Version = new QLabel(QStringLiteral("Versie ") + programmaVersie(), this);
    Version->setObjectName(QStringLiteral("Version"));
    Copyright = new QLabel(QStringLiteral("Tamsolt"), this);
    Copyright->setObjectName(QStringLiteral("Copyright"));
    Comments = new QLabel(QStringLiteral("Order- en factuuradministratie voor de groothandel"), this);
    Comments->setObjectName(QStringLiteral("Comments"));
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    // As default button, OK also takes the Enter key.
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ProductName);
    layout->addWidget(Version);
    layout->addWidget(Copyright);
    layout->addWidget(Comments);
    // Centred, the button keeps its own width instead of spanning the dialog.
    layout->addWidget(OKButton, 0, Qt::AlignCenter);
}

} // namespace orv
