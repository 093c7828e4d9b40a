#pragma once

#include "library/scores/ScoreTypes.h"

#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;

namespace velkora {

class tCtrlComboBox;
class tCtrlSkinBtnIcon;
class tCtrlStepper;
class tCtrlSwitch;
class tInstStaff;
class tMngrStandalone;
class tVoiceListStaff;

/// Edits the properties of one library score: title, category, composer, tempo, mode and swing, and for authoring
/// accounts turns it into free time. It shows the score on a staff and plays it. It works on a copy of the voices;
/// `UpdateScore` writes the changes into the score, and the caller stores it.
class tToneLibScoreEditFrame final : public QWidget {
public:
    explicit tToneLibScoreEditFrame(QWidget* aParent = nullptr);
    ~tToneLibScoreEditFrame() override;

    /// The categories offered, the first of them standing for none.
    void SetCategories(const QStringList& aCategories);
    void PrepareToShow(const tLibScorePtr& aScore);
    /// Stops playback, and answers whether any property differs from the score.
    bool FinishedShow();
    /// Writes the properties, and the voices when they were turned into free time.
    void UpdateScore();

    QLineEdit& TitleEdit() const { return *fEditTitle; }
    QComboBox& CategoryEdit() const { return *fComboEditCategory; }
    QLineEdit& ComposerEdit() const { return *fEditComposer; }
    tCtrlStepper& TempoStepper() const { return *fStepperTempo; }
    tCtrlComboBox& ModeCombo() const { return *fComboModality; }
    tCtrlSwitch& SwingSwitch() const { return *fSwitchSwing8; }
    tCtrlSkinBtnIcon& ConvertButton() const { return *fButtonConvertToNoTime; }
    const tVoiceListStaff& WorkingVoices() const { return *fVoiceList; }
    bool IsPlaying() const { return fPlaying; }

    void Button_PlayClick();
    void Button_RewindClick();
    void Button_ConvertToNoTimeClick();

private:
    void LoadTexts();
    void ApplyUserSettings();
    void StartPlaying();
    void StopPlaying();
    void PlayerNotification(int aCurrentBeat);
    void EndOfPlayback();

    std::unique_ptr<tVoiceListStaff> fVoiceList;
    std::unique_ptr<tMngrStandalone> fMngrStandalone;
    tLibScorePtr fOrigScore;
    int fBarPlaying = -1;
    bool fIsUpdating = false;
    bool fPlaying = false;
    /// Set by a conversion to free time: only then do the working voices replace the score's.
    bool fConverted = false;

    QWidget* fRectangleTopPanel;
    QLabel* fLabelTitle;
    QLineEdit* fEditTitle;
    QLabel* fLabelCategory;
    QComboBox* fComboEditCategory;
    QLabel* fLabelComposer;
    QLineEdit* fEditComposer;
    QLabel* fLabelTempo;
    tCtrlStepper* fStepperTempo;
    QLabel* fLabelModality;
    tCtrlComboBox* fComboModality;
    QLabel* fLabelSwing8;
    tCtrlSwitch* fSwitchSwing8;
    tCtrlSkinBtnIcon* fButtonRewind;
    tCtrlSkinBtnIcon* fButtonPlay;
    tCtrlSkinBtnIcon* fButtonConvertToNoTime;
    tInstStaff* fStaff;
};

} // namespace velkora
