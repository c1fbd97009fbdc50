#pragma once
// Modal dialog that hosts one tab form on a single page without a tab. The
// caller parents the tab form into sheet(), sets it with
// zetTabbladFormulier when it should follow the dialog's size, runs the
// dialog, and afterwards closes and deletes the tab form itself. A form that
// follows the dialog's size makes the dialog at least as large as the form
// needs to show its fields whole.

#include <QDialog>
#include <QPointer>

class QTabWidget;

namespace orv {

class TTabSheetForm;

class TFrmInvGrbDebCre : public QDialog {
    Q_OBJECT
public:
    explicit TFrmInvGrbDebCre(QWidget *parent = nullptr);

    QWidget *sheet() const { return TbsInvGrbDebCre; }
    void zetTabbladFormulier(TTabSheetForm *formulier);
    TTabSheetForm *tabbladFormulier() const { return TabbladFormulier; }

    QTabWidget *PCInvGrbDebCre = nullptr;
    QWidget *TbsInvGrbDebCre = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pasFormulierAan();
    void volgMinimum();

    QPointer<TTabSheetForm> TabbladFormulier;
    // The form as the events name it, compared only: while the form is
    // being destroyed it still sends events but is no longer a tab form.
    const QObject *m_gevolgd = nullptr;
};

} // namespace orv
