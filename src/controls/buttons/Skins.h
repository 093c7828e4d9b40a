/*
 * Names the application's button skins and offers the lookup from a name to its skin. The order of
 * the enumerators is part of the contract, since their values serve as indices into the skin
 * table. A new name therefore needs a row at the same position there.
 */
#pragma once

#include "controls/buttons/SkinBtnHost.h"

namespace velkora {

/// The application's named skins.
enum class tSkinID : std::uint8_t {
    SkinBtnHost_Transparent,
    SkinBtnHost_ToolButton,
    SkinBtnHost_StaffZoom,
    SkinBtnHost_Transparent_FS14,
    SkinBtnHost_ExerciseContents_NoteToolbar,
    SkinBtnHost_ExerciseContents_MultipleChoice,
    SkinBtnHost_ExerciseContents_Purple,
    SkinBtnHost_Main_StaffZoom,
    SkinBtnHost_CourseEditLesson_Stepper,
    SkinBtnHost_ExerciseSettings_Stepper,
    SkinBtnHost_ExSetupMain,
    SkinBtnHost_HomeScreen_OrangeDown,
    SkinBtnHost_HomeScreen_Blue,
    SkinBtnHost_HomeScreen_Purple,
    SkinBtnHost_HomeScreen_Orange,
    SkinBtnHost_HomeScreen_Green,
    SkinBtnHost_Results_Navigation,
    SkinBtnHost_ScoreRefEditor_TrimSwitch,
    SkinBtnHost_ScoreRefEditor_TrimStepper,
    SkinBtnHost_ScoreRefEditor_VoiceRole,
    SkinBtnHost_ScoreRefEditor_PlayCursor,
    SkinBtnHost_Transparent_Left,
};

// Counts from the last enumerator, 21 + 1 = 22, so a name added after it has to take its place
// here.
inline constexpr int cSkinCount = static_cast<int>(tSkinID::SkinBtnHost_Transparent_Left) + 1;

/// Never null, and lives as long as the program: `lButton->SetSkinBtnHost(Skin(tSkinID::SkinBtnHost_ToolButton))`.
const tSkinBtnHost* Skin(tSkinID aID);

} // namespace velkora
