/*
 * Frames each question: both `GenerateNew` forms open an update scope on the voice list, let a
 * virtual method write the notes, and then hand out MIDI instruments. The instruments come last
 * because they go to whatever voices the list holds by then. The setup may be null, so the methods
 * that can do without one test the pointer before they call `Setup`.
 */
#include "setup/generators/VoiceGenerator.h"

#include "foundation/core/Check.h"
#include "score/lists/VoiceListStaff.h"
#include "score/voice/UpdateScope.h"
#include "setup/model/ExSetupBaseLegacy.h"

namespace velkora {

tExSetupBaseLegacy& tBasicVoiceGenerator::Setup() const
{
    // The check has to throw, since the next line dereferences the pointer.
    Check(fExerciseSetup, "tBasicVoiceGenerator: ExerciseSetup not assigned");
    return *fExerciseSetup;
}

void tBasicVoiceGenerator::GenerateNew(tVoiceStaff& aVoice, tVoiceListStaff& aVoiceList)
{
    const tUpdateScope lUpdate(aVoiceList);
    GenerateQuestion(aVoice, aVoiceList);
    ApplyMidiInstruments(aVoiceList);
}

void tBasicVoiceGenerator::GenerateNew(tVoiceListStaff& aVoiceList,
                                       const tCreateQuestionVoiceEvent& aOnCreateQuestionVoice)
{
    const tUpdateScope lUpdate(aVoiceList);
    GenerateQuestionVoices(aVoiceList, aOnCreateQuestionVoice);
    ApplyMidiInstruments(aVoiceList);
}

tVoiceStaffPtr tBasicVoiceGenerator::CreateQuestionVoice(const tCreateQuestionVoiceEvent& aOnCreateQuestionVoice)
{
    if (!Check(aOnCreateQuestionVoice,
               "_WARNINTERNAL_tBasicVoiceGenerator.GenerateQuestion: OnCreateQuestionVoice not assigned"))
        return nullptr;
    return aOnCreateQuestionVoice();
}

void tBasicVoiceGenerator::GenerateQuestionVoices(tVoiceListStaff& aVoiceList,
                                                  const tCreateQuestionVoiceEvent& aOnCreateQuestionVoice)
{
    const tVoiceStaffPtr lVoice = CreateQuestionVoice(aOnCreateQuestionVoice);
    if (!lVoice)
        return;
    const tUpdateScope lUpdate(*lVoice);
    // The voice joins the list before it is filled, so `GenerateQuestion` already finds it there.
    aVoiceList.Add(lVoice);
    GenerateQuestion(*lVoice, aVoiceList);
}

void tBasicVoiceGenerator::ApplyMidiInstruments(tVoiceListStaff& aVoiceList)
{
    if (!fExerciseSetup)
        return;
    for (const tVoiceStaffPtr& lVoice : aVoiceList) {
        const int lProgram = lVoice->IsAccompanyVoice() ? Setup().MidiInstAccompVoice() : Setup().MidiInstEvalVoice();
        // A negative program means no change: with -1 for the accompaniment and 24 for the
        // evaluated voices, only the latter are set.
        if (lProgram < 0 || !lVoice->HasPitch())
            continue;
        lVoice->SetMidiProfile(tVoiceMidiProfile::vmpVoicesOwn);
        lVoice->SetMidiInstrument(lProgram);
    }
}

bool tBasicVoiceGenerator::HasTempo() const
{
    return fExerciseSetup && Setup().TempoControl() != tExSetupTempoControl::tclNoTempo;
}

int tBasicVoiceGenerator::GetTempo() const
{
    // A setup with any control but `tclNoTempo` makes `HasTempo` true, so a generator that accepts
    // one needs its own override.
    Fail("_WARNINTERNAL_tBasicVoiceGenerator.GetTempo: This voice generator does not generate (or use exercise setup "
         "with) its own tempo setting");
    return 0;
}

bool tBasicVoiceGenerator::TempoChanged() const
{
    // For no setup, or any other control, false is the plain answer and nothing is reported.
    Check(!fExerciseSetup || Setup().TempoControl() != tExSetupTempoControl::tclQuestionTempo,
          "_WARNINTERNAL_tBasicVoiceGenerator.TempoChanged: TempoControl=tclQuestionTempo should be handled by "
          "override");
    return false;
}

void tBasicVoiceGenerator::CheckNotExampleMode(const char* aCaller) const
{
    Check(!fExampleMode, "_WARNINTERNAL_%s: Not implemented for ExampleMode", aCaller);
}

} // namespace velkora
