/*
 * Turns the player's beats into what the student sees during playback. The exercise first records
 * sections with their starting beats; HeartBeat then counts beats, asks tFlowSectionList which
 * section each belongs to, and passes it to HandleAutoBarPlaying and ProcessBeat, which move the
 * bar marker, show texts and count plays. Clear must come before the sections are recorded, and
 * IsPlaying must be set before the first beat, since beats are ignored while nothing plays. The
 * end of the buffer leads through PlayingEnded to the exercise's StopQuestion.
 */
#include "exercises/flows/ExcBaseFlow.h"

#include "exercises/TextIds.h"
#include "exercises/base/ExControlSettings.h"
#include "exercises/base/ExcGuiState.h"
#include "exercises/base/ExcShared.h"
#include "foundation/core/Check.h"
#include "foundation/texts/Texts.h"
#include "instruments/managers/MngrBase.h"
#include "score/lists/VoiceListQuestion.h"
#include "sound/player/CallbackData.h"
#include "sound/player/MidiPlayer.h"

namespace velkora {

using enum tFlowSectionIdentifier;
using enum tPlayItem;

// tFlowSectionList

void tFlowSectionList::Clear()
{
    fSections.clear();
    fCurrentIndex = 0;
    fEnteredIndex = -1;
}

// Appends without sorting, so callers must add sections in ascending order of beat.
int tFlowSectionList::AddValues(tFlowSectionIdentifier aSectionID, int aBeat)
{
    fSections.push_back({aSectionID, aBeat});
    return Count() - 1;
}

// With sections at beats 0, 4 and 4, beat 4 moves from the first to the second and returns true; a
// second call with the same beat moves to the third and returns false. HeartBeat repeats the call
// for as long as it returns true.
bool tFlowSectionList::DetectSectionAndBeat(int aBeatCount, tFlowSectionIdentifier& aSection, bool& aIsFirstBeat)
{
    if (!Check(!fSections.empty(), "_WARNINTERNAL_tFlowSectionList.DetectSectionAndBeat: Count=0")) {
        aSection = fbiNotSet;
        aIsFirstBeat = false;
        return false;
    }
    fCurrentIndex = std::clamp(fCurrentIndex, 0, Count() - 1);
    // A beat before the current section is only reported; the section stays current and is not a
    // first beat.
    Check(aBeatCount >= Item(fCurrentIndex).Beat,
          "_WARNINTERNAL_tFlowSectionList.DetectSectionAndBeat: aBeatCount:%3d is before current section Beat:%d",
          aBeatCount, Item(fCurrentIndex).Beat);
    // A section is left only once it was entered, so that one at the very first beat is not passed over.
    if (fEnteredIndex == fCurrentIndex && fCurrentIndex + 1 < Count() && aBeatCount >= Item(fCurrentIndex + 1).Beat)
        ++fCurrentIndex;
    fEnteredIndex = fCurrentIndex;
    aSection = Item(fCurrentIndex).SectionID;
    aIsFirstBeat = aBeatCount == Item(fCurrentIndex).Beat;
    return fCurrentIndex + 1 < Count() && Item(fCurrentIndex + 1).Beat == aBeatCount;
}

bool tFlowSectionList::CheckNextBeatIsSection(int aBeat, tFlowSectionIdentifier aSection) const
{
    const int lNext = fCurrentIndex + 1;
    return lNext >= 0 && lNext < Count() && Item(lNext).SectionID == aSection && Item(lNext).Beat == aBeat;
}

tFlowSectionIdentifier tFlowSectionList::GetCurrentSection() const
{
    return fCurrentIndex >= 0 && fCurrentIndex < Count() ? Item(fCurrentIndex).SectionID : fbiNotSet;
}

// Passing -1 in aBeat matches a section at whatever beat and hands that beat back. If nothing
// matches, both the current section and aBeat stay as they were.
void tFlowSectionList::SetCurrentSectionIndex(tFlowSectionIdentifier aSection, int& aBeat)
{
    for (int lIndex = 0; lIndex < Count(); ++lIndex)
        if (Item(lIndex).SectionID == aSection && (aBeat == -1 || Item(lIndex).Beat == aBeat)) {
            fCurrentIndex = lIndex;
            // Marks the section as not yet entered, so the next detection stays on it even if
            // another section begins at the same beat.
            fEnteredIndex = -1;
            aBeat = Item(lIndex).Beat;
            return;
        }
    Fail("_WARNINTERNAL_tFlowSectionList.SetCurrentSection: Section:%s Beat:%d not found",
         cFlowSectionNames.Name(aSection), aBeat);
}

// tExcBaseFlow

tExcBaseFlow::tExcBaseFlow(const tFlowLinks& aLinks, tPlayItemSet aAllowedPlayItems)
    : fAllowedPlayItems(aAllowedPlayItems)
    , fExerciseLink(aLinks.Exercise)
    , fControlSettings(aLinks.ControlSettings)
    , fGUIstate(aLinks.GUIState)
    , fSharedRes(aLinks.SharedRes)
{
    // Negative means no option to mark; 0 would count as an option's ID in
    // CheckSelectMultipleChoice.
    for (int& lID : fSelectMultipleChoiceAtID)
        lID = -1;
}

void tExcBaseFlow::Clear()
{
    // HeartBeat compares this count to notice that a section's action replaced the playback it was
    // working on.
    ++fPlaybackCount;
    // HeartBeat increments before use, so the first beat becomes 0, the beat at which the first
    // section is expected.
    fBeatCount = -1;
    fLastHeartBeatTicks = -1;
    fBarPlaying = -1;
    fCountInText.clear();
    fQuestionPlayText.clear();
    fAnswerRecordText.clear();
    fFlowSections.Clear();
}

void tExcBaseFlow::HeartBeat(int aTimeStamp, int aBarNum, int aBeatsInBar, int aBeatInBar, int aTicks)
{
    // Beats that still arrive after PlayingStopped are dropped here, before they can touch the
    // cleared section list.
    if (fIsPlaying == piNothing)
        return;
    ++fBeatCount;
    // Must run before the detection below, because it may move both the current section and
    // fBeatCount.
    UpdateFlowFromBarNumCheck(aBarNum);
    fLastHeartBeatTicks = aTicks;
    // The end and abort codes are not beats of a section, so they leave before sections are
    // detected.
    if (aBeatInBar == tPlayerCallbackData::cPlayingEnded || aBeatInBar == tPlayerCallbackData::cPlayingAborted) {
        PlayingEnded(aBeatInBar == tPlayerCallbackData::cPlayingAborted);
        return;
    }
    // Several sections may begin at one beat; each is processed in turn. What a section does may stop the playback,
    // and then the loop ends.
    // A new playback that was started meanwhile has sections of its own, which this beat does not belong to.
    const int lPlayback = fPlaybackCount;
    bool lNextAtSameBeat = false;
    do {
        bool lIsFirstBeat = false;
        lNextAtSameBeat = fFlowSections.DetectSectionAndBeat(fBeatCount, fCurrentSection, lIsFirstBeat);
        fCurrentSectionBeatType = DetectBeatType(lIsFirstBeat);
        // The marker moves first, so ProcessBeat already sees the bar that this beat belongs to.
        if (fAutoBarPlaying)
            HandleAutoBarPlaying(fCurrentSection, fCurrentSectionBeatType, aBarNum);
        ProcessBeat(aTimeStamp, aBarNum, aBeatsInBar, aBeatInBar, fCurrentSection, fCurrentSectionBeatType);
    } while (lNextAtSameBeat && fIsPlaying != piNothing && lPlayback == fPlaybackCount);
}

// The start of a section outranks the start of a bar. UpdateBar relies on this to begin at bar 0
// instead of adding one when both fall on the same beat.
tSectionBeatType tExcBaseFlow::DetectBeatType(bool aIsFirstBeat) const
{
    if (aIsFirstBeat)
        return tSectionBeatType::sbtFirstBeatOfSection;
    if (IsFirstBeatOfBar())
        return tSectionBeatType::sbtFirstBeatOfBar;
    if (IsLastBeatOfBar())
        return tSectionBeatType::sbtLastBeatOfBar;
    return tSectionBeatType::sbtOther;
}

void tExcBaseFlow::UpdateFlowFromBarNumCheck(int aBarNum)
{
    if (!fUpdateFlowFromBarNum || aBarNum < 0)
        return;
    const tFlowSectionIdentifier lSection = fFlowSections.GetCurrentSection();
    // This range test depends on the declaration order of the section enum; the sections between
    // these two are treated as lead-in. Reordering the enum changes which sections can be jumped
    // over.
    if (lSection < fbiPlayTonicTones || lSection > fbiCountInQuestion)
        return;
    // If the question starts at beat 8 and a bar number of 0 or more arrives while the lead-in is
    // current at beat 0, the beat count becomes 8, and the detection that follows reports the
    // first beat of the question.
    int lBeat = -1;
    fFlowSections.SetCurrentSectionIndex(fbiQuestionPlayStart, lBeat);
    // Without a question section the search fails and lBeat is still -1, which must not reach
    // fBeatCount.
    if (fFlowSections.GetCurrentSection() == fbiQuestionPlayStart)
        fBeatCount = lBeat;
}

const tTimeSignature* tExcBaseFlow::TimeSignature() const
{
    return fVoiceList ? &fVoiceList->TimeSignature() : nullptr;
}

void tExcBaseFlow::ProcessBeat(int /*aTimeStamp*/, int aBarNum, int aBeatsInBar, int aBeatInBar,
                               tFlowSectionIdentifier aSection, tSectionBeatType aBeatType)
{
    const tTimeSignature* lTimeSignature = TimeSignature();
    // The tonic tones are updated on each beat and need nothing more from this method, so it
    // returns. The matching case in the switch is reached only without a time signature, and then
    // passes -1 for the bar and beat details.
    if (aSection == fbiPlayTonicTones) {
        if (Check(lTimeSignature, "_WARNINTERNAL_tExcBaseFlow.ProcessBeat: TimeSignature not assigned")) {
            SetPlayingTonicTones(true, aBarNum, lTimeSignature->BarLength(), aBeatInBar, aBeatsInBar);
            return;
        }
    }
    // Unlike the tonic tones, the count-in does not return here: its first beat must still switch
    // off the tonic tones and set the text below.
    if (aSection == fbiCountInQuestion || aSection == fbiCountInAnswer)
        if (Check(lTimeSignature, "_WARNINTERNAL_tExcBaseFlow.ProcessBeat: TimeSignature not assigned"))
            SetPlayingCountIn(true, aBarNum, lTimeSignature->BarLength(), aBeatInBar, aBeatsInBar);
    if (aBeatType != tSectionBeatType::sbtFirstBeatOfSection)
        return;

    const bool lIsCountIn = aSection == fbiCountInQuestion || aSection == fbiCountInAnswer;
    // A new section ends the display of the previous lead-in part. fbiShowTonicTones is left out
    // because its own case switches the tones off.
    if (aSection != fbiShowTonicTones && fIsPlayingTonicTones)
        SetPlayingTonicTones(false, 0, -1, -1, -1);
    else if (!lIsCountIn && fIsPlayingCountIn)
        SetPlayingCountIn(false, 0, -1, -1, -1);

    switch (aSection) {
    case fbiPlayTonicTones: SetPlayingTonicTones(true, 0, -1, -1, -1); break;
    case fbiShowTonicTones: SetPlayingTonicTones(false, 0, -1, -1, -1); break;
    case fbiFirstToneReminder: SetFlowText(Text(text::FirstTonePlays)); break;
    case fbiCountInQuestion:
    case fbiCountInAnswer: SetFlowText(fCountInText.isEmpty() ? Text(text::CountIn) : fCountInText); break;
    case fbiQuestionPlayStart:
        // The wording depends on what is playing. For a question an empty text leaves the info
        // line as it is, while the correct answer falls back to a standard text.
        switch (fIsPlaying) {
        case piQuestionAsk:
        case piQuestionAskVariant:
        case piQuestionAskRepeat:
        case piQuestionRecordAnswer:
            if (!fQuestionPlayText.isEmpty())
                SetFlowText(fQuestionPlayText);
            break;
        case piQuestionCorrectAnswer:
            SetFlowText(fQuestionPlayText.isEmpty() ? Text(text::CorrectAnswerPlays) : fQuestionPlayText);
            break;
        case piUserAnswer: SetFlowText(Text(text::YourAnswerPlays)); break;
        default: break;
        }
        CheckSelectMultipleChoice(fbiQuestionPlayStart);
        // Only these items use up a play. Hearing the correct answer, the student's own answer or
        // piQuestionAskVariant does not count toward the limit.
        if (tPlayItemSet{piQuestionAsk, piQuestionAskRepeat, piQuestionRecordAnswer, piMultipleChoiceOption}.Contains(
                fIsPlaying))
            SetPlayQuestionCount(fPlayQuestionCount + 1);
        break;
    case fbiQuestionSection2:
        CheckSelectMultipleChoice(fbiQuestionSection2);
        // A playback that begins with the second section has not passed fbiQuestionPlayStart, so
        // its play is counted here. One that began elsewhere is not counted again.
        if (FirstSectionIs(fbiQuestionSection2))
            SetPlayQuestionCount(fPlayQuestionCount + 1);
        break;
    case fbiAnswerRecordStart:
        if (!fAnswerRecordText.isEmpty())
            SetFlowText(fAnswerRecordText);
        break;
    case fbiNotSet: break;
    }
}

// An abort during the tonic tones or the count-in only switches that display off and does not stop
// the question. In the other cases the exercise is told to stop, as not requested by the user and
// with the sound kept.
void tExcBaseFlow::PlayingEnded(bool aInterrupted)
{
    if (aInterrupted && fIsPlayingTonicTones)
        SetPlayingTonicTones(false, 0, -1, -1, -1);
    else if (aInterrupted && fIsPlayingCountIn)
        SetPlayingCountIn(false, 0, -1, -1, -1);
    else
        fExerciseLink.StopQuestion(false, true);
}

// Without fUpdateFlowFromBarNum the bar is counted locally: 0 at the start of the section, then
// one more at each new bar, so four bars run 0, 1, 2, 3. With it, the player's bar number is taken
// as it stands.
void tExcBaseFlow::UpdateBar(tSectionBeatType aBeatType, int aBarNum, bool aNotifyManager)
{
    if (fUpdateFlowFromBarNum)
        SetBarPlaying(aBarNum, aNotifyManager);
    else if (aBeatType == tSectionBeatType::sbtFirstBeatOfSection)
        SetBarPlaying(0, aNotifyManager);
    else if (aBeatType == tSectionBeatType::sbtFirstBeatOfBar)
        IncBarPlaying(aNotifyManager);
}

void tExcBaseFlow::HandleAutoBarPlaying(tFlowSectionIdentifier aSection, tSectionBeatType aBeatType, int aBarNum)
{
    if (aSection == fbiQuestionPlayStart || aSection == fbiAnswerRecordStart) {
        UpdateBar(aBeatType, aBarNum, true);
        // Bars count from 0, so the last bar of the question is fBarsInQuestion - 1. The student's
        // own answer is exempt from this bound.
        if (fIsPlaying != piUserAnswer)
            Check(fBarPlaying < fBarsInQuestion,
                  "_WARNINTERNAL_tExcBaseFlow.HandleAutoBarPlaying: Section:%s SectionBeatType:%s BarNum:%d "
                  "BarPlaying:%d >= BarsInQuestion:%d",
                  cFlowSectionNames.Name(aSection), cSectionBeatTypeNames.Name(aBeatType), aBarNum, fBarPlaying,
                  fBarsInQuestion);
        return;
    }
    // Clears the manager's marker when a section without one begins. This must precede the
    // count-in update, which sets fBarPlaying to 0 without telling the manager and would leave the
    // old marker showing.
    if (aBeatType == tSectionBeatType::sbtFirstBeatOfSection && fBarPlaying >= 0)
        SetBarPlaying(-1, true);
    if (aSection == fbiCountInQuestion || aSection == fbiCountInAnswer)
        UpdateBar(aBeatType, aBarNum, false);
}

void tExcBaseFlow::PlayingStopped()
{
    // Set before the rest, so that a HeartBeat loop that led here ends after the current section.
    SetIsPlaying(piNothing);
    Clear();
    // Clear has already reset fBarPlaying, but silently; this call tells the manager.
    SetBarPlaying(-1, true);
    fGUIstate.SetCtrlBtnPlaying(-1, true);
    // Clear leaves both display flags alone, so they still show here what has to be switched off.
    if (fIsPlayingTonicTones)
        SetPlayingTonicTones(false, 0, -1, -1, -1);
    if (fIsPlayingCountIn)
        SetPlayingCountIn(false, 0, -1, -1, -1);
    fGUIstate.NotifyGUI(egpStaffScrollToStart);
}

// Call it before the part is added to the player: with 8 beats in the buffer, the section starts
// at beat 8. Without a player or a score the beat is 0.
void tExcBaseFlow::SetBeatFromPlayer(tFlowSectionIdentifier aSection)
{
    const tTimeSignature* lTimeSignature = TimeSignature();
    const int lBeat =
        gMidiPlayer && lTimeSignature ? gMidiPlayer->GetLongestTrackBeatCount(lTimeSignature->BeatLength(), 0) : 0;
    fFlowSections.AddValues(aSection, lBeat);
}

void tExcBaseFlow::MidiPlayerAddLeadIn(const tTimeSignature& aTimeSignature, bool aWithCountIn, tKey* aKey,
                                       int aFirstTone)
{
    if (!gMidiPlayer)
        return;
    const tLeadInBeatMap lBeats =
        gMidiPlayer->AddLeadIn(aTimeSignature, aWithCountIn ? GetCountInBarsQuestion() : 0, aKey, aFirstTone);
    // Listed in playing order, because AddValues does not sort. A beat of -1 means that the part
    // was left out: tonic tones at 0, count-in at 4 and -1 for the others give two sections.
    for (const auto& [lSection, lBeat] :
         {std::pair{fbiPlayTonicTones, lBeats.PlayTonicTones}, std::pair{fbiShowTonicTones, lBeats.ShowTonicTones},
          std::pair{fbiFirstToneReminder, lBeats.FirstToneReminder}, std::pair{fbiCountInQuestion, lBeats.CountIn}})
        if (lBeat != -1)
            fFlowSections.AddValues(lSection, lBeat);
}

void tExcBaseFlow::CloneSection(tFlowSectionIdentifier aSource, tFlowSectionIdentifier aTarget)
{
    if (!Check(fFlowSections.Count() > 0, "_WARNINTERNAL_tExcBaseFlow.CloneSection: Count:0"))
        return;
    const tFlowSection& lLast = fFlowSections.Item(fFlowSections.Count() - 1);
    if (!Check(lLast.SectionID == aSource, "_WARNINTERNAL_tExcBaseFlow.CloneSection: Source is not last"))
        return;
    // The beat is copied into the argument before the list grows. Growing may move the vector's
    // storage, after which lLast would no longer refer to a valid section.
    fFlowSections.AddValues(aTarget, lLast.Beat);
}

bool tExcBaseFlow::FirstSectionIs(tFlowSectionIdentifier aSection) const
{
    if (fFlowSections.Count() == 0 || fFlowSections.Item(0).SectionID != aSection)
        return false;
    Check(fFlowSections.Item(0).Beat == 0, "_WARNINTERNAL_tExcBaseFlow.FirstSectionIs: FirstSection BeatValue<>0");
    return true;
}

bool tExcBaseFlow::IsInSection(tFlowSectionIdentifiers aSections) const
{
    return fIsPlaying != piNothing && aSections.Contains(fFlowSections.GetCurrentSection());
}

bool tExcBaseFlow::GetIsAtBeat(tFlowSectionIdentifier aSection) const
{
    if (!Check(fBeatCount >= 0, "_WARNINTERNAL_tExcBaseFlow.GetIsAtBeat: BeatCount < 0"))
        return false;
    const int lIndex = fFlowSections.CurrentIndex();
    // Both tests are needed: the section stays current on its later beats, when fBeatCount no
    // longer equals its start.
    return lIndex >= 0 && lIndex < fFlowSections.Count() && fFlowSections.Item(lIndex).SectionID == aSection
           && fFlowSections.Item(lIndex).Beat == fBeatCount;
}

// With a count-in at beat 4 and the question at 8, this is true for the count-in at beat 8, once
// the question is current. Only the section directly before the current one is considered.
bool tExcBaseFlow::GetIsAtSectionFinish(tFlowSectionIdentifier aSection) const
{
    const int lIndex = fFlowSections.CurrentIndex();
    return lIndex > 0 && lIndex < fFlowSections.Count() && fFlowSections.Item(lIndex).Beat == fBeatCount
           && fFlowSections.Item(lIndex - 1).SectionID == aSection;
}

bool tExcBaseFlow::IsFirstBeatOfBar() const
{
    if (!Check(fVoiceList, "_WARNINTERNAL_tExcBaseFlow.IsFirstBeatOfBar: fVoiceList not assigned"))
        return false;
    // fBeatCount runs from the start of the buffer, so the beats of the lead-in are included.
    return fVoiceList->TimeSignature().IsFirstBeatOfBar(fBeatCount);
}

bool tExcBaseFlow::IsLastBeatOfBar() const
{
    if (!Check(fVoiceList, "_WARNINTERNAL_tExcBaseFlow.IsLastBeatOfBar: fVoiceList not assigned"))
        return false;
    return fVoiceList->TimeSignature().IsLastBeatOfBar(fBeatCount);
}

bool tExcBaseFlow::GetHasCountInBar(bool aRepetition) const
{
    // A setting that is not available still counts when the exercise forces it on; it must be
    // checked in either case.
    if (!fControlSettings.GetAvailable(lsPlayCountIn) && !fControlSettings.ForcedOnDefaultSet().Contains(lsPlayCountIn))
        return false;
    if (!fControlSettings.GetChecked(lsPlayCountIn))
        return false;
    // The position matters only for repetitions, and only where that setting is available;
    // otherwise a repetition gets its count-in too.
    return !(aRepetition && fControlSettings.GetAvailable(lsCountInPos)
             && fControlSettings.CountInPosition() == tCountInPositionFileV71::cipFirstQuestion);
}

int tExcBaseFlow::GetCountInBarsQuestion() const
{
    if (!GetHasCountInBar(false))
        return 0;
    // Where the number of bars cannot be set, the count-in lasts one bar.
    return fControlSettings.GetAvailable(lsCountInBars) ? fControlSettings.CountInBars() : 1;
}

bool tExcBaseFlow::CheckAllowReplay() const
{
    const int lLimit = fControlSettings.MaxPlayQuestion();
    // With a limit of 3, a replay is allowed after 2 plays and refused after 3. A limit of 0 or
    // less means unlimited, and an answered question lifts the limit.
    return fQuestionIsAnswered || lLimit <= 0 || fPlayQuestionCount < lLimit;
}

// Setting QuestionIsAnswered does not refresh this text, so the change shows at the next call.
// With a limit of 3 and 1 play, 2 are left; plays beyond the limit still show 0.
void tExcBaseFlow::UpdatePlayQuestionLimitText()
{
    const int lLimit = fControlSettings.MaxPlayQuestion();
    const QString lText = lLimit > 0 && !fQuestionIsAnswered
                              ? Text(text::PlaysLeft, std::max(0, lLimit - fPlayQuestionCount))
                              : QString();
    fGUIstate.SetStringValue(egpPlayQuestionLimitText, lText);
}

void tExcBaseFlow::SetBarPlaying(int aBar, bool aNotifyManager)
{
    fBarPlaying = aBar;
    if (aNotifyManager && fManager)
        fManager->SetBarPlaying(aBar);
}

int tExcBaseFlow::GetSelectMultipleChoiceAtID(tFlowSectionIdentifier aSection) const
{
    return fSelectMultipleChoiceAtID[aSection];
}

void tExcBaseFlow::SetSelectMultipleChoiceAtID(tFlowSectionIdentifier aSection, int aID)
{
    fSelectMultipleChoiceAtID[aSection] = aID;
}

void tExcBaseFlow::SetIsPlaying(tPlayItem aItem)
{
    Check(aItem == piNothing || fAllowedPlayItems.Contains(aItem),
          "_WARNINTERNAL_tExcBaseFlow.SetIsPlaying: IsPlaying:%d", Ordinal(aItem));
    fIsPlaying = aItem;
}

void tExcBaseFlow::SetPlayQuestionCount(int aCount)
{
    fPlayQuestionCount = aCount;
    UpdatePlayQuestionLimitText();
}

// Called on each beat of the tonic tones, so the key can follow the beat and the manager is
// redrawn each time. Switching off leaves the text standing until something replaces it.
void tExcBaseFlow::SetPlayingTonicTones(bool aOn, int aBarNum, int aBarLength, int aBeatInBar, int aBeatsInBar)
{
    fIsPlayingTonicTones = aOn;
    if (fVoiceList)
        fVoiceList->Key().ShowTonicTones(aOn, aBarNum, aBarLength, aBeatInBar, aBeatsInBar);
    if (fManager)
        fManager->Refresh(false);
    if (aOn)
        SetFlowText(Text(text::TonicPlays));
}

// Sets no text, unlike the tonic tones; ProcessBeat does so on the first beat, where a custom
// count-in text can take precedence.
void tExcBaseFlow::SetPlayingCountIn(bool aOn, int /*aBarNum*/, int /*aBarLength*/, int /*aBeatInBar*/,
                                     int /*aBeatsInBar*/)
{
    fIsPlayingCountIn = aOn;
    if (fVoiceList)
        fVoiceList->ShowCountIn(aOn);
    if (fManager)
        fManager->Refresh(false);
}

void tExcBaseFlow::SetFlowText(const QString& aText)
{
    fGUIstate.SetStringValue(fFlowTextOnSubText ? egpInfoTextSub : egpInfoText, aText);
}

// Uses the opposite line to SetFlowText, so the two texts do not overwrite each other while
// FlowTextOnSubText stays the same.
void tExcBaseFlow::SetFlowHintText(const QString& aText)
{
    fGUIstate.SetStringValue(fFlowTextOnSubText ? egpInfoText : egpInfoTextSub, aText);
}

QString tExcBaseFlow::FlowHintText() const
{
    return fGUIstate.GetStringValue(fFlowTextOnSubText ? egpInfoText : egpInfoTextSub);
}

void tExcBaseFlow::CheckSelectMultipleChoice(tFlowSectionIdentifier aSection)
{
    Check(GetIsAtBeat(aSection), "_WARNINTERNAL_tExcBaseFlow.CheckSelectMultipleChoice: not at beat");
    const int lID = fSelectMultipleChoiceAtID[aSection];
    if (lID < 0)
        return;
    tMultipleChoiceOptionList* lOptions = fVoiceList ? fVoiceList->MultipleChoice() : nullptr;
    if (!Check(lOptions,
               "_WARNINTERNAL_tExcBaseFlow.CheckSelectMultipleChoice: fVoiceList.MultipleChoice not assigned"))
        return;
    // The selection comes first in the condition, so it is made even without a manager; the redraw
    // follows only when SetSelectedID returns true.
    if (lOptions->SetSelectedID(lID) && fManager)
        fManager->Refresh(false);
}

// tExcNonRealTimeFlow

void tExcNonRealTimeFlow::Clear()
{
    // PlayingStopped calls Clear virtually, so stopping also drops the pause. A pause that should
    // hold between two plays has to be set after the stop.
    tExcBaseFlow::Clear();
    fUserHasPausedReplay = false;
}

void tExcNonRealTimeFlow::CheckStartAutoRepeatTimer()
{
    if (!ControlSettings().GetChecked(lsAutoReplayQuestion))
        return;
    const int lLimit = ControlSettings().MaxPlayQuestion();
    // With a limit of 3 the timer is started after 2 plays but not after 3. With a limit of 0 the
    // play count is ignored until the student pauses; then the count, being at least 0, keeps the
    // timer from being started.
    if ((lLimit > 0 || UserHasPausedReplay()) && PlayQuestionCount() >= lLimit)
        return;
    SharedRes().SetAutoRepeatQuestionTimerEnabled(true);
}

} // namespace velkora
