#pragma once

#include "library/references/LessonScoreReference.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>

class QGridLayout;
class QLabel;
class QPushButton;

namespace velkora {

class tCtrlSkinBtnIcon;
class tCtrlStepperBase;
class tCtrlStepperCustom;
class tCtrlSwitch;
class tInstStaff;
class tMngrStandalone;
class tVoiceListStaff;

/// What a voice of a score reference does in the exercise.
enum class tVoiceRoleType : std::uint8_t { vrtEvaluated, vrtAccompanying, vrtNotIncluded };

/// Edits a score reference: the bars of a library score that an exercise asks, optionally trimmed to places inside
/// the first and the last bar, and the role of each voice. It shows the excerpt on a staff and plays it. The reference
/// is changed in place while the user works, so whoever edits an existing one hands in a copy.
class tToneLibScoreRefEditFrame final : public QWidget {
public:
    static constexpr int cMaxVoiceRows = 8;
    static constexpr int cRowHeight = 25;

    explicit tToneLibScoreRefEditFrame(QWidget* aParent = nullptr);
    ~tToneLibScoreRefEditFrame() override;

    /// The OK button is enabled only while the reference can be asked. A tempo of -1 plays at the score's own.
    void PrepareToShow(tScoreRefConfigSet aConfig, tLessonScoreReference& aReference, int aPlayBackTempo,
                       QPushButton* aOkButton);
    /// Makes the excerpt ready for the exercise, before the window closes with OK.
    void OnOkClick();
    /// Hides the frame and stops playback.
    void EndOfShow();

    int VoiceCount() const { return fVoiceCount; }
    tCtrlStepperBase& StartBarStepper() const;
    tCtrlStepperBase& EndBarStepper() const;
    tCtrlSwitch& TrimSwitch() const { return *fSwitchTrimSelection; }
    tCtrlSkinBtnIcon& TrimEditButton() const { return *fButtonTrimSelectionEdit; }
    QLabel& SelectedBarsLabel() const { return *fLabelSelectedBars; }
    /// Null for a voice without a row, or a role that has no button.
    tCtrlSkinBtnIcon* RoleButton(int aVoiceIndex, tVoiceRoleType aRole) const;
    QLabel* CommentLabel(int aVoiceIndex) const;
    const tVoiceListStaff& Excerpt() const { return *fVoiceList; }
    tInstStaff& Staff() const { return *fStaff; }

    /// The user's choices, as the controls make them.
    void Stepper_PositionChanged(const tCtrlStepperBase& aSender);
    void Switch_TrimSelectionSwitch();
    void Button_TrimSelectionEditClick();
    void Button_TrimSelectionPreviewClick();
    void VoiceRoleTypeChanged(int aVoiceIndex, tVoiceRoleType aRole);
    /// A handle of the excerpt was moved on the staff: the bar counts from the excerpt's first.
    void SubBarPositionChanged(const tNotePosition& aPosition);
    void Button_PlayClick();
    void Button_RewindClick();

private:
    struct tVoiceRow {
        QLabel* Name = nullptr;
        std::array<tCtrlSkinBtnIcon*, 3> Roles{};
        QLabel* Comment = nullptr;
    };

    void LoadTexts();
    void BuildVoiceTable();
    tCtrlSkinBtnIcon* CreateVoiceRoleTypeControl(int aVoiceIndex, tVoiceRoleType aRole);
    void UpdateRoleButtons(int aVoiceIndex);
    void UpdateSelectedBarsLabel();
    bool IsTrimOn() const;
    bool IsTrimEditing() const;
    void UpdateTrimControls();
    void TrimModeChanged();
    void ApplyRange();
    void UpdateVoiceList(bool aResetPlayCursor);
    void UpdateComments();
    void StopPlaying();
    void EndOfPlayback();

    tLessonScoreReference* fScoreRef = nullptr;
    tScoreRefConfigSet fScoreRefConfig;
    std::unique_ptr<tVoiceListStaff> fVoiceList;
    std::unique_ptr<tMngrStandalone> fMngrStandalone;
    int fVoiceCount = 0;
    bool fIsUpdating = false;
    bool fHasTime = true;
    bool fPlaying = false;
    int fBarPlaying = -1;
    int fPlayBackTempo = -1;
    QPointer<QPushButton> fOkButton;
    bool fTrimSelectionEditMode = false;
    tNotePosition fTrimSelectionPositionMin{0, 0};
    tNotePosition fTrimSelectionPositionMax{0, 0};
    tNotePosition fTrimSelectionPositionStart{0, 0};
    tNotePosition fTrimSelectionPositionEnd{0, 0};
    std::vector<tVoiceRow> fRows;

    QWidget* fLayoutTopBar;
    QWidget* fRectangleTopBar;
    QLabel* fLabelQuestionBasedOn;
    QLabel* fLabelScoreTitle;
    QWidget* fRectangleConfig;
    tCtrlSkinBtnIcon* fButtonRewind;
    tCtrlSkinBtnIcon* fButtonPlay;
    QLabel* fLabelIncludedBars;
    tCtrlStepperCustom* fStepperStartBarNum;
    tCtrlStepperCustom* fStepperEndBarNum;
    QLabel* fLabelSelectedBars;
    QLabel* fLabelTrimSelection;
    tCtrlSwitch* fSwitchTrimSelection;
    tCtrlSkinBtnIcon* fButtonTrimSelectionEdit;
    tCtrlSkinBtnIcon* fButtonTrimSelectionPreview;
    QWidget* fLine1;
    QLabel* fLabelIncludedVoices;
    QWidget* fRectangleConfigVoices;
    QLabel* fLabelVoice;
    QLabel* fLabelRole;
    QLabel* fLabelComment;
    QWidget* fGridIncluded;
    QGridLayout* fGridLayout;
    tInstStaff* fStaff;
};

} // namespace velkora
