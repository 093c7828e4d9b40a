/*
 * Shows the presets of one exercise in a panel that slides in from the right, and turns clicks,
 * renames and toolbar buttons into calls on tCustomExSetupPresets. PrepareToShow has to run first,
 * as it supplies the parent, the preset store and the exercise. The store holds the chosen preset;
 * the list follows it through SelectRowQuietly, and UpdateButtons reads the store too. A user's
 * choice travels from ListChanged through SelectPreset to OnPresetSelected, while
 * fIgnoreListBoxChanges keeps selections made by the code itself from taking that path.
 */
#include "screens/exsetup/ExSetupPresetsFrame.h"

#include "controls/buttons/SkinBtnIcon.h"
#include "controls/buttons/Skins.h"
#include "controls/lists/ListBox.h"
#include "controls/theme/Theme.h"
#include "dialogs/HelpTopics.h"
#include "foundation/core/Check.h"
#include "foundation/messages/Messages.h"
#include "foundation/texts/Texts.h"
#include "screens/TextIds.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPropertyAnimation>
#include <QTimer>

namespace velkora {

namespace {

constexpr int cRowHeight = 38;
constexpr int cHeaderHeight = 22;
// The toolbar buttons are 44 high and stand at y = 2, so 48 leaves 2 pixels above and below them.
constexpr int cToolbarHeight = 48;
constexpr int cSlideMilliseconds = 200;

/// Header rows are plain list rows that cannot be chosen.
void AddHeader(tListBox& aList, const QString& aText)
{
    auto* lRow = new tListBoxItem(aList, aText);
    lRow->SetHeight(cHeaderHeight);
    lRow->SetSelectable(false);
    lRow->SetStyleLookup(tListItemStyle::ListBoxItemWhiteStyle);
    lRow->SetFontSize(12);
    lRow->SetFontWeight(QFont::Bold);
    lRow->SetTextColor(0xFFC0C0C0);
    lRow->SetTextMargins({12, 0, 12, 0});
}

} // namespace

// Rows

tListBoxItemPreset::tListBoxItemPreset(tListBox& aList, tExSetupPresetPtr aPreset, int aIndex)
    : tListBoxItem(aList, aPreset->TitleCheckModified())
    , fPreset(std::move(aPreset))
{
    // The base class is built before the members, so the title was read from aPreset before it
    // moved into fPreset. From here on use fPreset alone.
    SetStyleLookup(tListItemStyle::ListBoxItemWhiteStyle);
    SetHeight(cRowHeight);
    SetFontSize(13);
    if (aIndex >= 0)
        SetIndex(aIndex);
    // Factory presets cannot be renamed. Their fEditButton stays null, which Resized and
    // UpdateSelectedStatus test for.
    if (!fPreset->IsFactory()) {
        fEditButton = AddControl(new tCtrlSkinBtnIcon(Widget()));
        fEditButton->setObjectName("SkinButton_Rename");
        fEditButton->SetSkinBtnHost(Skin(tSkinID::SkinBtnHost_Transparent));
        fEditButton->SetVectorSymbolID(tVectorSymbolID::vsEditPen);
        fEditButton->setFixedSize(32, 32);
        fEditButton->setToolTip(gProgStr[text::RenamePreset]);
        AnchorRight(fEditButton, 4, (cRowHeight - 32) / 2);
        fEditButton->OnClick = [this] { SetEditMode(!EditMode()); };
        // Hidden until UpdateSelectedStatus finds the row selected.
        fEditButton->hide();
    }
}

void tListBoxItemPreset::Paint(QPainter& aPainter) const
{
    const QRectF lRect = LocalRect();
    aPainter.fillRect(lRect, QColor::fromRgba(IsSelected() ? 0xFFAD26CE : 0xFF222222));
    // The selected row goes without the dividing line at its bottom.
    if (!IsSelected())
        aPainter.fillRect(QRectF(0, lRect.height() - 1, lRect.width(), 1), Qt::black);
    // The edit box covers just a part of the row, so the title underneath is left out while it is
    // open.
    if (!EditMode())
        tListBoxItem::Paint(aPainter);
}

void tListBoxItemPreset::Resized()
{
    // At least as high as the edit style's padding needs, so that the title is not cut.
    if (fEditBox) {
        // In a row 38 high, a size hint of 25 gives min(34, max(21, 25)) = 25, and the box stands
        // at y = 6.
        const int lHeight = std::min(Height() - 4, std::max(21, fEditBox->sizeHint().height()));
        // The 36 pixels are the button's 32 and its margin of 4. A row 300 wide gives a box of
        // 256, from 4 to 260.
        fEditBox->setGeometry(4, (Height() - lHeight) / 2, Width() - 8 - (fEditButton ? 36 : 0), lHeight);
    }
}

void tListBoxItemPreset::UpdateSelectedStatus()
{
    if (fEditButton)
        fEditButton->setVisible(IsSelected());
    // Leaving this way also stores what was typed, since SetEditMode(false) passes the title on.
    if (!IsSelected() && EditMode())
        SetEditMode(false);
    Repaint();
}

// The row is in edit mode as long as fEditBox is set. Leaving stores the trimmed title through
// OnPresetRename; a blank one keeps the old title, and there is no way out that discards a changed
// text.
void tListBoxItemPreset::SetEditMode(bool aEditMode)
{
    // QLineEdit can report editingFinished on Enter and again when it loses the focus. The second
    // delayed call ends here.
    if (aEditMode == EditMode())
        return;
    if (aEditMode) {
        fEditBox = AddControl(new QLineEdit(fPreset->Title(), Widget()));
        fEditBox->setObjectName("Edit_PresetTitle");
        velkora::SetStyleLookup(*fEditBox, tWidgetStyle::EditStyle);
        // The row was laid out before the box existed, so the box is placed by hand.
        Resized();
        fEditBox->show();
        fEditBox->setFocus();
        fEditBox->selectAll();
        // The row is the context of both the connection and the timer, so neither calls back once
        // the row is destroyed.
        QObject::connect(fEditBox, &QLineEdit::editingFinished, this, [this] {
            // After the current event, for the box is the sender.
            QTimer::singleShot(0, this, [this] { SetEditMode(false); });
        });
    } else {
        // Cleared before anything else, so that EditMode() is already false when the rename
        // callback runs and when hiding the box takes its focus away.
        QPointer<QLineEdit> lBox = fEditBox;
        fEditBox = nullptr;
        const QString lTitle = lBox ? lBox->text().trimmed() : QString();
        if (!lTitle.isEmpty()) {
            if (OnPresetRename)
                OnPresetRename(fPreset, lTitle);
            else
                Fail("_WARNINTERNAL_tListBoxItemPreset.RenamePreset: OnPresetRename not assigned");
        }
        // Read back from the preset rather than from the box, so the row shows the title the
        // preset really has.
        SetText(fPreset->TitleCheckModified());
        if (lBox) {
            // The box goes out of sight at once, but is deleted later by the event loop, as one of
            // its events may still be in progress.
            lBox->hide();
            lBox->deleteLater();
        }
    }
    Repaint();
}

// The panel

tExSetupPresetsFrame::tExSetupPresetsFrame(QWidget* aOwner)
    : QWidget(aOwner)
{
    setObjectName("tExSetupPresetsFrame");
    // Stays hidden until PrepareToShow.
    hide();
    fRectangleMain = this;
    SetBackgroundColor(*this, 0xFF000000);
    fListBoxPresets = new tListBox(this);
    fListBoxPresets->setObjectName("ListBox_Presets");
    fListBoxPresets->SetBackgroundColor(0xFF222222);
    fListBoxPresets->OnChange = [this] { ListChanged(); };
    fListBoxPresets->OnItemMouseDown = [this](tListBoxItem& aItem, Qt::MouseButton aButton) {
        // A second click on the chosen preset applies it again.
        if (aButton == Qt::LeftButton && &aItem == fListBoxPresets->Selected())
            ListChanged();
    };
    fRectangleToolbar = new QWidget(this);
    fRectangleToolbar->setObjectName("Rectangle_Toolbar");
    SetBackgroundColor(*fRectangleToolbar, 0x0EFFFFFF);
    const auto lButton = [this](const char* aName, tVectorSymbolID aSymbol) {
        return CreateSymbolButton(fRectangleToolbar, aName, tSkinID::SkinBtnHost_Transparent, aSymbol, {44, 44});
    };
    fSkinButtonSave = lButton("SkinButton_Save", tVectorSymbolID::vsImport);
    fSkinButtonSaveAs = lButton("SkinButton_SaveAs", tVectorSymbolID::vsImportPlus);
    fSkinButtonDelete = lButton("SkinButton_Delete", tVectorSymbolID::vsBin);
    // The bin stands on its base line; this brings it level with the trays.
    fSkinButtonDelete->SetVectorSymbolOffset(0, 10);
    fSkinButtonDelete->SetVectorSymbolScale(0.85);
    fSkinButtonSave->OnClick = [this] { Save(); };
    fSkinButtonSaveAs->OnClick = [this] { SaveAs(); };
    fSkinButtonDelete->OnClick = [this] { Delete(); };
    // The keyboard reaches them after the list, as the panel reads.
    for (tCtrlSkinBtnBase* lToolButton : {fSkinButtonSave, fSkinButtonSaveAs, fSkinButtonDelete})
        lToolButton->SetTabStop(true);
    tHelpTopics::Add(fSkinButtonSave, text::SavePreset);
    tHelpTopics::Add(fSkinButtonSaveAs, text::SavePresetAs);
    tHelpTopics::Add(fSkinButtonDelete, text::DeletePreset);

    // One animation serves both directions, and fSlidingIn tells them apart: the panel is hidden
    // at the end of a slide out, but not at the end of a slide in.
    fSlideIn = new QPropertyAnimation(this, "pos", this);
    fSlideIn->setDuration(cSlideMilliseconds);
    fSlideIn->setEasingCurve(QEasingCurve::OutCubic);
    connect(fSlideIn, &QPropertyAnimation::finished, this, [this] {
        if (!fSlidingIn)
            hide();
    });
    // The callback captures this and is registered under it; the destructor takes it off again
    // with RemoveNotify.
    gProgStr.AddNotifyMeOnLoad(
        this, [this] { DoLoadLanguage(); }, "tExSetupPresetsFrame.Create: DoLoadLanguage");
    DoLoadLanguage();
}

tExSetupPresetsFrame::~tExSetupPresetsFrame()
{
    gProgStr.RemoveNotify(this);
    // fParent is a QPointer and reads null if the parent went first.
    if (fParent)
        fParent->removeEventFilter(this);
}

void tExSetupPresetsFrame::DoLoadLanguage()
{
    fSkinButtonSave->setToolTip(Text(text::SavePreset));
    fSkinButtonSaveAs->setToolTip(Text(text::SavePresetAs));
    fSkinButtonDelete->setToolTip(Text(text::DeletePreset));
}

// Keeps plain pointers to the presets, so they must outlive the panel's use of them. It may be
// called again for another parent or exercise; the list is then filled anew.
void tExSetupPresetsFrame::PrepareToShow(QWidget& aParent, tCustomExSetupPresets& aPresets, tExerciseID aExerciseID)
{
    // The filter follows the panel to its new parent. Installing it again on the same parent does
    // not make it run twice.
    if (fParent && fParent != &aParent)
        fParent->removeEventFilter(this);
    fParent = &aParent;
    fParent->installEventFilter(this);
    fExSetupPresets = &aPresets;
    fExerciseID = aExerciseID;
    // Changing the parent hides a widget in Qt, so show() has to come after this.
    setParent(&aParent);
    PlaceInParent();
    // Starts just outside the right edge before it is shown. In a parent 1000 wide, the panel
    // slides from x = 1000 to x = 700.
    move(aParent.width(), 0);
    FillList();
    show();
    raise();
    fSlidingIn = true;
    fSlideIn->stop();
    fSlideIn->setStartValue(QPoint(aParent.width(), 0));
    fSlideIn->setEndValue(QPoint(aParent.width() - width(), 0));
    fSlideIn->start();
}

void tExSetupPresetsFrame::DoHide(bool aAnimated)
{
    fSlideIn->stop();
    if (!aAnimated || !fParent || !isVisible()) {
        hide();
        return;
    }
    fSlidingIn = false;
    // Starts from where the panel is now, so a slide in that is not yet finished turns round
    // without a jump.
    fSlideIn->setStartValue(pos());
    fSlideIn->setEndValue(QPoint(fParent->width(), 0));
    fSlideIn->start();
}

bool tExSetupPresetsFrame::IsVisible() const
{
    // A panel that is sliding out already counts as gone, although Qt still reports it as visible.
    return isVisible() && (fSlidingIn || fSlideIn->state() != QAbstractAnimation::Running);
}

void tExSetupPresetsFrame::FinishAnimation()
{
    // Moving the time to the end also emits finished, so a slide out still ends in hide().
    if (fSlideIn->state() == QAbstractAnimation::Running)
        fSlideIn->setCurrentTime(fSlideIn->duration());
}

// Sets the size and places the children but leaves the panel's own position to the caller. A
// parent narrower than cWidth gets a panel of its full width.
void tExSetupPresetsFrame::PlaceInParent()
{
    if (!fParent)
        return;
    const int lWidth = std::min(cWidth, fParent->width());
    resize(lWidth, fParent->height());
    fListBoxPresets->setGeometry(0, 0, lWidth, height() - cToolbarHeight);
    fRectangleToolbar->setGeometry(0, height() - cToolbarHeight, lWidth, cToolbarHeight);
    fSkinButtonSave->move(8, 2);
    fSkinButtonSaveAs->move(56, 2);
    fSkinButtonDelete->move(lWidth - 52, 2);
}

bool tExSetupPresetsFrame::eventFilter(QObject* aObject, QEvent* aEvent)
{
    if (aObject == fParent && aEvent->type() == QEvent::Resize && isVisible()) {
        PlaceInParent();
        // A running slide sets the position itself; moving the panel here would fight with it.
        if (fSlideIn->state() != QAbstractAnimation::Running)
            move(fParent->width() - width(), 0);
    }
    return QWidget::eventFilter(aObject, aEvent);
}

void tExSetupPresetsFrame::FillList()
{
    if (!fExSetupPresets)
        return;
    const bool lWas = fIgnoreListBoxChanges;
    fIgnoreListBoxChanges = true;
    fListBoxPresets->Clear();
    const std::vector<tExSetupPresetPtr> lPresets = fExSetupPresets->PresetsOf(fExerciseID);
    // Called twice over the same vector, first for factory presets, then for own ones, so each
    // group keeps the order the store gave.
    const auto lAddRows = [&](bool aFactory) {
        for (const tExSetupPresetPtr& lPreset : lPresets)
            if (lPreset->IsFactory() == aFactory) {
                auto* lRow = new tListBoxItemPreset(*fListBoxPresets, lPreset, -1);
                lRow->OnPresetRename = [this](const tExSetupPresetPtr& aPreset, const QString& aTitle) {
                    fExSetupPresets->RenamePreset(aPreset, aTitle);
                };
            }
    };
    AddHeader(*fListBoxPresets, Text(text::FactoryPresets));
    lAddRows(true);
    AddHeader(*fListBoxPresets, Text(text::OwnPresets));
    lAddRows(false);
    fIgnoreListBoxChanges = lWas;
    // Needs the rows to be there, because it looks the preset up among them.
    SelectRowQuietly(fExSetupPresets->GetSelected(fExerciseID));
    UpdateButtons();
}

// The cast skips the header rows. Null comes back when no row shows the preset, and also for a
// null preset.
tListBoxItemPreset* tExSetupPresetsFrame::RowOf(const tExSetupPresetPtr& aPreset) const
{
    for (tListBoxItem* lItem : fListBoxPresets->Items())
        if (auto* lRow = dynamic_cast<tListBoxItemPreset*>(lItem); lRow && lRow->Preset() == aPreset)
            return lRow;
    return nullptr;
}

tListBoxItemPreset* tExSetupPresetsFrame::SelectedRow() const
{
    return dynamic_cast<tListBoxItemPreset*>(fListBoxPresets->Selected());
}

// If the preset has no row, the list's selection stays as it is. The row states are refreshed here
// in either case, as ListChanged returns early while the flag is set.
void tExSetupPresetsFrame::SelectRowQuietly(const tExSetupPresetPtr& aPreset)
{
    const bool lWas = fIgnoreListBoxChanges;
    fIgnoreListBoxChanges = true;
    if (tListBoxItemPreset* lRow = RowOf(aPreset)) {
        fListBoxPresets->SetSelected(lRow);
        fListBoxPresets->ScrollToItem(*lRow);
    }
    for (tListBoxItem* lItem : fListBoxPresets->Items())
        if (auto* lRow = dynamic_cast<tListBoxItemPreset*>(lItem))
            lRow->UpdateSelectedStatus();
    // Putting the old value back, instead of false, keeps a caller's own guard in force.
    fIgnoreListBoxChanges = lWas;
}

void tExSetupPresetsFrame::UpdateButtons()
{
    // Without a store or a chosen preset, all three buttons are disabled.
    const tExSetupPresetPtr lSelected = fExSetupPresets ? fExSetupPresets->GetSelected(fExerciseID) : nullptr;
    const bool lOwn = lSelected && !lSelected->IsFactory();
    fSkinButtonSave->setEnabled(lOwn);
    fSkinButtonDelete->setEnabled(lOwn);
    fSkinButtonSaveAs->setEnabled(lSelected != nullptr);
}

void tExSetupPresetsFrame::ChooseRow(tListBoxItemPreset& aRow)
{
    fListBoxPresets->SetSelected(&aRow);
}

void tExSetupPresetsFrame::ListChanged()
{
    if (fIgnoreListBoxChanges || !fExSetupPresets)
        return;
    tListBoxItemPreset* lRow = SelectedRow();
    // The store still names the previous preset at this point, since only SelectPreset changes it.
    const tExSetupPresetPtr lCurrent = fExSetupPresets->GetSelected(fExerciseID);
    if (!lRow) {
        // A header: the chosen preset keeps its row.
        SelectRowQuietly(lCurrent);
        return;
    }
    for (tListBoxItem* lItem : fListBoxPresets->Items())
        if (auto* lPresetRow = dynamic_cast<tListBoxItemPreset*>(lItem))
            lPresetRow->UpdateSelectedStatus();
    const tExSetupPresetPtr lClicked = lRow->Preset();
    // Nothing can be lost if no preset was chosen, if it has no changes, or if it was clicked
    // again itself. Otherwise the user is asked first.
    if (!lCurrent || !lCurrent->IsModified() || lClicked == lCurrent) {
        SelectPreset(lClicked);
        return;
    }
    // Asked once, after the click has ended.
    QTimer::singleShot(0, this, [this, lClicked, lCurrent] {
        OSAskQuestion(omtAlert, Text(text::PresetModifiedQuestion, lCurrent->Title()), {},
                      {tDialogButton::mbOK, tDialogButton::mbCancel}, mtConfirmation,
                      [this, lClicked, lCurrent](tModalResult aResult) {
                          // The store has not been touched yet, so refusing only needs the
                          // highlight to go back to the old row.
                          if (aResult == mrOk)
                              SelectPreset(lClicked);
                          else
                              SelectRowQuietly(lCurrent);
                      });
    });
}

void tExSetupPresetsFrame::SelectPreset(const tExSetupPresetPtr& aPreset)
{
    // The store comes first, because UpdateButtons reads the chosen preset from it.
    fExSetupPresets->SetSelected(fExerciseID, aPreset);
    SelectRowQuietly(aPreset);
    if (tListBoxItemPreset* lRow = RowOf(aPreset))
        lRow->SetText(aPreset->TitleCheckModified());
    UpdateButtons();
    if (OnPresetSelected)
        OnPresetSelected(aPreset);
}

void tExSetupPresetsFrame::Save()
{
    tListBoxItemPreset* lRow = SelectedRow();
    // Checked here as well as by the disabled button, since Save is public.
    if (!lRow || lRow->Preset()->IsFactory())
        return;
    fExSetupPresets->SavePreset(lRow->Preset());
    lRow->SetText(lRow->Preset()->TitleCheckModified());
}

void tExSetupPresetsFrame::SaveAs()
{
    tListBoxItemPreset* lSource = SelectedRow();
    if (!lSource)
        return;
    const bool lFromOwn = !lSource->Preset()->IsFactory();
    const int lSourceIndex = lSource->Index();
    const tExSetupPresetPtr lNew = fExSetupPresets->SavePresetAs(lSource->Preset());
    if (!lNew)
        return;
    lSource->SetText(lSource->Preset()->TitleCheckModified());
    // A copy of an own preset goes right below its source, so a source at index 5 puts it at 6. A
    // copy of a factory preset is appended, which lands it at the end of the own presets.
    auto* lRow = new tListBoxItemPreset(*fListBoxPresets, lNew, lFromOwn ? lSourceIndex + 1 : -1);
    lRow->OnPresetRename = [this](const tExSetupPresetPtr& aPreset, const QString& aTitle) {
        fExSetupPresets->RenamePreset(aPreset, aTitle);
    };
    // A copy of an own preset is chosen; the factory preset that was copied stays chosen, now without changes.
    if (lFromOwn)
        SelectPreset(lNew);
    else {
        SelectRowQuietly(fExSetupPresets->GetSelected(fExerciseID));
        UpdateButtons();
        if (OnPresetSelected)
            OnPresetSelected(fExSetupPresets->GetSelected(fExerciseID));
    }
    fListBoxPresets->ScrollToItem(*lRow);
    // Comes last: in the factory case the new row is not the selected one, and a later
    // SelectRowQuietly would end its editing at once.
    lRow->SetEditMode(true);
}

void tExSetupPresetsFrame::Delete()
{
    tListBoxItemPreset* lRow = SelectedRow();
    if (!lRow || lRow->Preset()->IsFactory())
        return;
    // Copied, because Preset() returns a reference into the row that is about to be removed.
    const tExSetupPresetPtr lPreset = lRow->Preset();
    const bool lWas = fIgnoreListBoxChanges;
    fIgnoreListBoxChanges = true;
    fListBoxPresets->Remove(*lRow);
    fIgnoreListBoxChanges = lWas;
    fExSetupPresets->RemovePreset(lPreset);
    // Asked after the removal, so that the panel takes up whatever the store now has chosen.
    const tExSetupPresetPtr lNext = fExSetupPresets->GetSelected(fExerciseID);
    SelectRowQuietly(lNext);
    UpdateButtons();
    if (OnPresetSelected)
        OnPresetSelected(lNext);
}

} // namespace velkora
