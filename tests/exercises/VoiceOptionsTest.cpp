/*
 * Uses a probe exercise to check the button captions, which voice roles can be selected before and
 * after the answer, and how the question voice is found. The fixture customises and activates the
 * probe but asks nothing, so a test that needs a question clicks button 0 first.
 */
#include "ProbeKind.h"
#include "exercises/TextIds.h"
#include "foundation/texts/Texts.h"
#include "setup/model/ExSetupBaseLegacy.h"
#include "support/Reports.h"
#include "support/exercises/ExerciseRig.h"

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tExerciseID;
using enum tVoiceRole;

/// A melodic dictation whose staff lets voices be selected.
class VoiceOptions : public testing::Test {
protected:
    VoiceOptions()
    {
        fRig.Customize(excMelodyDict, tExSetupBaseLegacy::CreateType(excMelodyDict));
        fRig.Activate(excMelodyDict);
    }

    // The factory passed to fRig builds nothing but tProbeKind, which is what makes this unchecked
    // cast valid.
    test::tProbeKind& Probe() { return static_cast<test::tProbeKind&>(fRig.Selected()); }

    test::tExerciseRig fRig{{excMelodyDict}, [](tExerciseID aExerciseID) -> std::unique_ptr<tExcBase> {
                                return tExcBase::Make<test::tProbeKind>(
                                    aExerciseID, tExerciseProperties{tExerciseProperty::epUsesSelectedItem});
                            }};
};

TEST_F(VoiceOptions, CaptionsTheButtonsInTheLoadedLanguage)
{
    const tCtrlBtnSettings& lButtons = Probe().GUIState().CtrlBtnSettings();
    EXPECT_EQ(lButtons.ButtonSettings[0].Caption, Text(text::NewQuestion));
    EXPECT_EQ(lButtons.ButtonSettings[1].Caption, Text(text::PlayQuestion));
    EXPECT_EQ(lButtons.ButtonSettings[2].Caption, Text(text::PlayMyAnswer));
    EXPECT_EQ(lButtons.ButtonSettings[3].Caption, Text(text::Evaluate));
}

TEST_F(VoiceOptions, LetsTheQuestionBeSelectedOnlyOnceAnswered)
{
    fRig.Click(0);
    // Until the answer is evaluated, the question voice stays out of the selectable roles.
    EXPECT_EQ(Probe().GetSelectedVoiceEnabledVoiceRoles(), tVoiceRoleSet{vrAnswer});
    EXPECT_FALSE(Probe().VoiceList()->QuestionVoiceFirst()->SelectedVoiceEnabled());
    // The question is played out before the answer is entered, and button 3 then evaluates it;
    // that step opens the question and the accompaniment for selection.
    fRig.PlayToEnd();
    Probe().Answer("C4/4");
    fRig.Click(3);
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into several macro arguments.
    EXPECT_EQ(Probe().GetSelectedVoiceEnabledVoiceRoles(), (tVoiceRoleSet{vrQuestion, vrAnswer, vrAccompany}));
    EXPECT_TRUE(Probe().VoiceList()->QuestionVoiceFirst()->SelectedVoiceEnabled());
    EXPECT_FALSE(Probe().GetSoloEnabled());
}

TEST_F(VoiceOptions, FindsTheQuestionOfAnAnswer)
{
    // With no question asked yet, the check simply answers false.
    EXPECT_FALSE(Probe().QuestionNoteCountAtLeast(1));
    fRig.Click(0);
    EXPECT_EQ(Probe().GetQuestionVoice(Probe().AnswerVoice()), Probe().VoiceList()->QuestionVoiceFirst());
    EXPECT_EQ(Probe().GetQuestionVoice(), Probe().VoiceList()->QuestionVoiceFirst());
    // At least 4 but not at least 5 pins the question to exactly four notes.
    EXPECT_TRUE(Probe().QuestionNoteCountAtLeast(4));
    EXPECT_FALSE(Probe().QuestionNoteCountAtLeast(5));
}

TEST_F(VoiceOptions, WarnsOfAMissingQuestion)
{
    // The report is announced before the call that causes it; the call itself returns null and
    // does not throw.
    test::ExpectReport("tExcBase.GetQuestionVoice: QuestionVoice not assigned");
    EXPECT_EQ(Probe().GetQuestionVoice(), nullptr);
}

} // namespace
} // namespace velkora
