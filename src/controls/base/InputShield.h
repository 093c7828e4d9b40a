#pragma once

#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace velkora {

/// Takes the program's input while a layer lies over its windows. While it is raised, no key, click, wheel, touch or
/// shortcut reaches a widget but those of the open part (the layer's own box) and those of windows that opened since
/// (a question that the work under way asks); Tab, and an arrow on a button, go round the open part's own controls,
/// its drawn buttons among them.
/// Lowering gives the focus back to where it was before, when it had gone into the open part; lower the shield before
/// the layer hides, or Qt hands the focus on first.
///
/// A shield of the focus only is for a layer over part of a window: it takes no key or click, but Tab and a button's
/// arrows go round the open part's controls and never to the widgets beneath. The window's shortcuts serve the screen
/// beneath, so they stay out too, but for the keys kept for the layer's own screen (its help key, say) and those of
/// the window's commands that serve every layer.
///
/// Shields stack: the one raised last decides, as its layer lies on top, but one over a whole window comes before any
/// of the focus only.
class tInputShield : public QObject {
public:
    enum class tReach { AllInput, FocusOnly };

    /// Lives as long as the open part.
    explicit tInputShield(QWidget& aOpenPart, tReach aReach = tReach::AllInput);
    ~tInputShield() override;

    void Raise();
    void Lower();
    bool IsRaised() const { return fRaised; }

    /// The window's shortcuts on this key reach their actions while a shield of the focus only is raised.
    void KeepShortcut(const QKeySequence& aKey) { fKeptShortcuts.push_back(aKey); }

    /// A command of the window that serves whatever layer lies on top, as its preferences and its exit do: its
    /// shortcut reaches it while a shield of the focus only is raised, as its menu item does by the pointer.
    static void ServeEveryLayer(QObject& aCommand);

    /// The open part of the shield that decides, or none while no shield is raised.
    static QWidget* OpenPartOnTop();

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    bool Decides() const;
    bool IsOpen(const QWidget& aWidget) const;
    bool IsInOpenPart(const QWidget* aWidget) const;
    /// Moves the focus to the next or previous control of the open part, from outside it to its first or last.
    void MoveFocus(bool aForward);

    QPointer<QWidget> fOpenPart;
    QPointer<QWidget> fFocusBefore;
    std::vector<QPointer<QWidget>> fWindowsBefore;
    std::vector<QKeySequence> fKeptShortcuts;
    QMetaObject::Connection fFocusWatch;
    tReach fReach;
    bool fRaised = false;
};

} // namespace velkora
