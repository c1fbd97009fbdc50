#pragma once
// A single-line edit with one or two buttons inside its right edge, and a
// key hook that sees every key before the edit does (the range edits use it
// to step their value). Its read-only colour is what ZetInvoerbaar-style
// callers set for the read-only state.

#include <functional>

#include <QColor>
#include <QLineEdit>

class QAction;
class QKeyEvent;

namespace orv::ui {

class ButtonEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QColor readOnlyColor READ readOnlyColor WRITE setReadOnlyColor)
public:
    // A key hook returns true when it handled the key; the edit then ignores it.
    using KeyHook = std::function<bool(QKeyEvent *)>;

    explicit ButtonEdit(QWidget *parent = nullptr, int buttonCount = 1);

    int buttonCount() const { return int(m_buttons.size()); }
    QAction *button(int index) const { return m_buttons.value(index); }
    // Presses button index as a click would.
    void clickButton(int index);

    void setKeyHook(KeyHook hook) { m_keyHook = std::move(hook); }

    QColor readOnlyColor() const { return m_readOnlyColor; }
    void setReadOnlyColor(const QColor &color) { m_readOnlyColor = color; }

signals:
    void buttonClicked(int index);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QList<QAction *> m_buttons;
    KeyHook m_keyHook;
    QColor m_readOnlyColor;
};

} // namespace orv::ui
