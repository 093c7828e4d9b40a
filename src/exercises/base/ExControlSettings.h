#pragma once

#include "foundation/core/Events.h"
#include "setup/permissions/ExPermissions.h"

#include <functional>

namespace velkora {

class tGUIelementOrder;

/// The answer instruments of a running exercise, as results record them.
enum class tAnswerInstrument : std::uint8_t {
    aiNotSet,
    aiMultipleChoice,
    aiPiano,
    aiGuitar,
    aiStaff,
    aiSolfege,
    aiInstToneNames,
    aiWave,
    aiMidi,
    aiInstToneLadder
};
using tAnswerInstruments = tEnumSet<tAnswerInstrument>;

/// The control settings of a running exercise: the permissions of its setup, and which answer instrument stands in
/// the upper and which in the lower area of the exercise screen.
///
/// A setting can also be forced on or off for a while (`SetTempChecked`), over what the setup and the student chose.
class tExControlSettings : public tExPermissions {
public:
    explicit tExControlSettings(tExerciseID aExerciseID);

    /// Warns while `OnCtrlSettingsVisibleChanged` has no handler.
    void SetAvailable(tControlledSetting aSetting, bool aValue) override;
    bool GetChecked(tControlledSetting aSetting) const override;
    void Assign(tExPermissions& aSource, bool aCopyAll) override;

    /// 0 none, 1 off, 2 on.
    void SetTempChecked(tControlledSetting aSetting, std::uint8_t aValue);
    std::uint8_t TempChecked(tControlledSetting aSetting) const { return fTempChecked[aSetting]; }

    /// Chooses the instruments of the two areas from the forced ones and from the student's order of elements.
    void UpdateInstruments(const tGUIelementOrder& aOrder);
    tAnswerInstruments GetAnswerInstruments() const;

    /// Checked and not enabled; neither checked nor enabled.
    tControlledSettings ForcedOnSet() const;
    tControlledSettings ForcedOffSet() const;

    tVisibleElement UpperInstrument() const { return fUpperInstrument; }
    void SetUpperInstrument(tVisibleElement aElement);
    bool UpperInstLocked() const { return fUpperInstLocked; }
    /// `ewNone` for none.
    tVisibleElement LowerInstrument() const { return fLowerInstrument; }
    void SetLowerInstrument(tVisibleElement aElement);
    bool LowerInstLocked() const { return fLowerInstLocked; }
    /// The student moved the microphone into or out of the lower area.
    bool UserChangedMicInput() const { return fUserChangedMicInput; }
    /// The available instruments that may stand in the upper area.
    tVisibleElements VisibleUpper() const;
    /// Empty is the default set.
    void SetAllowedUpper(tVisibleElements aElements) { fAllowedUpper = aElements; }

    /// The set of available settings changed.
    tNotifyEvent OnCtrlSettingsVisibleChanged;

private:
    void DropUnforcedInstruments(tControlledSetting aUpper, tControlledSetting aLower);
    void LockOff(tControlledSetting aSetting);

    tVisibleElement fLowerInstrument = tVisibleElement::ewNone;
    tVisibleElement fUpperInstrument = tVisibleElement::ewNone;
    bool fLowerInstLocked = false;
    bool fUpperInstLocked = false;
    tVisibleElements fAllowedUpper;
    tEnumArray<cLastControlledSetting, std::uint8_t> fTempChecked{};
    bool fUserChangedMicInput = false;
};

} // namespace velkora
