#include "common/FormOpbouw.h"

#include <QStatusBar>
#include <QVBoxLayout>

namespace orv::formopbouw {

QStatusBar *maakStatusBar(QWidget *form)
{
    auto *balk = new QStatusBar(form);
    balk->setObjectName(QStringLiteral("StatusBar"));
    balk->setSizeGripEnabled(false);
    return balk;
}

QVBoxLayout *stapelPanelen(QWidget *form, std::initializer_list<QWidget *> panelen, QWidget *rekbaar)
{
    auto *layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QWidget *w : panelen)
        layout->addWidget(w, w == rekbaar ? 1 : 0);
    // While the stretching panel is hidden (a form before its entry is
    // open) the others stay at the top at their own height.
    layout->addStretch(0);
    return layout;
}

} // namespace orv::formopbouw
