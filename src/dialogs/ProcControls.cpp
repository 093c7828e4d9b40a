/*
 * Ties stock Qt controls to closures, and builds from such buttons a bar that puts a question
 * inside its parent. The controls look up their closure at the moment of the signal, so it can be
 * set or replaced after construction. The bar takes over a stack of procedures, and the first
 * answer hides the bar, schedules its deletion and runs the stack with that answer.
 */
#include "dialogs/ProcControls.h"

#include "foundation/core/Guarded.h"

namespace velkora {
namespace {

class tProcButtonPanel : public QWidget {
public:
    tProcButtonPanel(QWidget* aParent, tPostModalStack aStack)
        : QWidget(aParent)
        , fStack(std::move(aStack))
    {
        setFixedHeight(cHeight);
        fRow->setDirection(QBoxLayout::RightToLeft);
        fRow->setContentsMargins(cSpacing, 0, cSpacing, 0);
        fRow->setSpacing(cSpacing);
        fRow->addStretch();

        if (auto* lColumn = dynamic_cast<QVBoxLayout*>(aParent->layout())) {
            lColumn->addWidget(this);
        } else {
            // Without a vertical layout nothing else would keep the bar at the bottom when the
            // parent changes size. In a parent of 400 by 300 it lies at y = 252, 400 wide and 48
            // high.
            aParent->installEventFilter(this);
            MoveToBottom();
        }
    }

    /// The first button is the rightmost.
    QPushButton* AddButton(const QString& aCaption, bool aAnswer)
    {
        auto* lButton = new tProcButton(this, aCaption, [this, aAnswer] { Answer(aAnswer); });
        lButton->setMinimumWidth(cButtonWidth);
        // The stretch must stay last to push the buttons to the right, so each new one goes just
        // before it: the first at index 0, the second at 1.
        fRow->insertWidget(fRow->count() - 1, lButton);
        return lButton;
    }

protected:
    bool eventFilter(QObject*, QEvent* aEvent) override
    {
        if (aEvent->type() == QEvent::Resize)
            MoveToBottom();
        return false;
    }

private:
    static constexpr int cHeight = 48;
    static constexpr int cButtonWidth = 80;
    static constexpr int cSpacing = 15;

    void MoveToBottom() { setGeometry(0, parentWidget()->height() - cHeight, parentWidget()->width(), cHeight); }

    void Answer(bool aAnswer)
    {
        hide();
        // Deferred, because the button that was clicked is a child of the bar and is still sending
        // its signal.
        deleteLater();
        // Taken out first, because a procedure may destroy the parent.
        std::exchange(fStack, {}).ExecuteAll(aAnswer);
    }

    tPostModalStack fStack;
    QHBoxLayout* fRow = new QHBoxLayout(this);
};

} // namespace

tProcButton::tProcButton(QWidget* aParent, const QString& aCaption, tRefProc aOnClick)
    : QPushButton(aCaption, aParent)
    , OnClickProc(std::move(aOnClick))
{
    connect(this, &QPushButton::clicked, [this] { Guarded("tProcButton.Click", [this] { Fire(OnClickProc); }); });
}

tProcCheckbox::tProcCheckbox(QWidget* aParent, const QString& aCaption, tBooleanNotifyEvent aOnChange)
    : QCheckBox(aCaption, aParent)
    , OnClickProc(std::move(aOnChange))
{
    // Unlike clicked, toggled also comes when code changes the state with setChecked().
    connect(this, &QCheckBox::toggled,
            [this](bool aChecked) { Guarded("tProcCheckbox.Change", [&] { Fire(OnClickProc, aChecked); }); });
}

tProcComboBox::tProcComboBox(QWidget* aParent, tIntegerNotifyEvent aOnChange)
    : QComboBox(aParent)
    , OnClickProc(std::move(aOnChange))
{
    connect(this, &QComboBox::currentIndexChanged,
            [this](int aIndex) { Guarded("tProcComboBox.Change", [&] { Fire(OnClickProc, aIndex); }); });
}

void tProcComboBox::SetItems(const QStringList& aItems, int aItemIndex)
{
    const QSignalBlocker lQuiet(this);
    clear();
    addItems(aItems);
    // With three items, -1 and 3 both select item 0. An empty list leaves nothing selected.
    setCurrentIndex(aItemIndex >= 0 && aItemIndex < count() ? aItemIndex : 0);
}

QPushButton* CreateProcButtonPanel(QWidget* aParent, tPostModalStack aStack, const QString& aFirstCaption,
                                   const QString& aSecondCaption)
{
    auto* lPanel = new tProcButtonPanel(aParent, std::move(aStack));
    lPanel->AddButton(aFirstCaption, true);
    QPushButton* lSecond = lPanel->AddButton(aSecondCaption, false);
    // A child added to a parent that is already visible stays hidden until it is shown.
    lPanel->show();
    return lSecond;
}

} // namespace velkora
