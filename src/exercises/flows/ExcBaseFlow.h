#pragma once

#include "exercises/flows/FlowTypes.h"
#include "foundation/core/Enums.h"

#include <QString>

#include <vector>

namespace velkora {

class tExControlSettings;
class tExGuiState;
class tExSharedRessourceHost;
class tKey;
class tMngrBase;
class tTimeSignature;
class tVoiceListQuestion;

/// A flow's handle on the exercise that owns it. It does not own the exercise.
class iFlowExerciseAxs {
public:
    virtual void EvaluateAnswer() = 0;
    virtual void StopQuestion(bool aByUser, bool aKeepSounding) = 0;
    virtual void SetAnswered(bool aValue) = 0;

protected:
    ~iFlowExerciseAxs() = default;
};

struct tFlowSection {
    tFlowSectionIdentifier SectionID = tFlowSectionIdentifier::fbiNotSet;
    /// Counted from 0 at the first beat of the player's buffer.
    int Beat = 0;
};

/// The sections of one playback, ascending by beat, and which of them is playing.
class tFlowSectionList {
public:
    int Count() const { return static_cast<int>(fSections.size()); }
    /// Throws for an index outside the list.
    const tFlowSection& Item(int aIndex) const { return fSections.at(static_cast<std::size_t>(aIndex)); }
    int CurrentIndex() const { return fCurrentIndex; }
    void SetCurrentIndex(int aIndex)
    {
        fCurrentIndex = aIndex;
        fEnteredIndex = -1;
    }

    void Clear();
    /// Answers the new section's index.
    int AddValues(tFlowSectionIdentifier aSectionID, int aBeat);
    /// Moves on at most one section. True when the section after the current one begins at this very beat.
    bool DetectSectionAndBeat(int aBeatCount, tFlowSectionIdentifier& aSection, bool& aIsFirstBeat);
    bool CheckNextBeatIsSection(int aBeat, tFlowSectionIdentifier aSection) const;
    /// `fbiNotSet` while the index lies outside the list.
    tFlowSectionIdentifier GetCurrentSection() const;
    /// The first section of that kind, and at `aBeat` unless that is -1, becomes current; its beat is answered there.
    void SetCurrentSectionIndex(tFlowSectionIdentifier aSection, int& aBeat);

private:
    std::vector<tFlowSection> fSections;
    int fCurrentIndex = 0;
    /// The section that the last detection was in; -1 before the first.
    int fEnteredIndex = -1;
};

/// What a flow borrows from its exercise, which outlives it.
struct tFlowLinks {
    iFlowExerciseAxs& Exercise;
    tExControlSettings& ControlSettings;
    tExGuiState& GUIState;
    tExSharedRessourceHost& SharedRes;
};

/// Follows the playback of one exercise beat by beat.
///
/// Before it starts the player, the exercise clears the flow, sets `IsPlaying` and the texts, and fills the player's
/// buffer part by part, recording the beat at which each part begins (`SetBeatFromPlayer`, `MidiPlayerAddLeadIn`,
/// `CloneSection`). The player's beats then reach `HeartBeat` through the exercise's `ReceiveTiming`. The flow shows
/// the texts of the sections, the tonic tones and the count-in, moves the bar marker of the manager, marks the options
/// as they play, counts the plays of the question and tells the exercise when playback has ended.
///
/// A kind of flow overrides `ProcessBeat`, `PlayingEnded` and `HandleAutoBarPlaying`, calling the inherited ones as it
/// needs; `Clear` and `PlayingStopped` are extended, not replaced. A kind of exercise names its flow in its
/// `tExcDefine` by a factory that takes the `tFlowLinks` and the play items of the kind.
class tExcBaseFlow {
public:
    tExcBaseFlow(const tFlowLinks& aLinks, tPlayItemSet aAllowedPlayItems);
    tExcBaseFlow(const tExcBaseFlow&) = delete;
    tExcBaseFlow& operator=(const tExcBaseFlow&) = delete;
    virtual ~tExcBaseFlow() = default;

    // The exercise's objects. Both are borrowed and may be null; the exercise sets them whenever they change.

    tVoiceListQuestion* VoiceList() const { return fVoiceList; }
    virtual void SetVoiceList(tVoiceListQuestion* aVoiceList) { fVoiceList = aVoiceList; }
    template <class tList>
    tList* VoiceListAs() const
    {
        return dynamic_cast<tList*>(fVoiceList);
    }
    tMngrBase* InstrumentManager() const { return fManager; }
    virtual void SetInstrumentManager(tMngrBase* aManager) { fManager = aManager; }
    template <class tManager>
    tManager* ManagerAs() const
    {
        return dynamic_cast<tManager*>(fManager);
    }

    // One playback

    /// Forgets the sections, the beats and the texts; keeps `IsPlaying`, the play count and the marked options.
    virtual void Clear();
    /// One beat of the player, or its end (-2 in place of the beat) or abort (-3).
    void HeartBeat(int aTimeStamp, int aBarNum, int aBeatsInBar, int aBeatInBar, int aTicks);
    /// The exercise's `StopQuestion` calls it.
    virtual void PlayingStopped();
    /// The section begins after what the player's buffer holds now.
    virtual void SetBeatFromPlayer(tFlowSectionIdentifier aSection);
    /// Lets the player add the tonic tones, the first-tone reminder and the count-in, and records their sections.
    void MidiPlayerAddLeadIn(const tTimeSignature& aTimeSignature, bool aWithCountIn, tKey* aKey, int aFirstTone);
    /// Another section at the beat of the last one, which must be `aSource`.
    void CloneSection(tFlowSectionIdentifier aSource, tFlowSectionIdentifier aTarget);
    bool FirstSectionIs(tFlowSectionIdentifier aSection) const;
    /// Something plays, in one of the sections.
    bool IsInSection(tFlowSectionIdentifiers aSections) const;
    /// On the first beat of that section.
    bool GetIsAtBeat(tFlowSectionIdentifier aSection) const;
    /// On the first beat after that section.
    bool GetIsAtSectionFinish(tFlowSectionIdentifier aSection) const;
    virtual bool IsFirstBeatOfBar() const;
    virtual bool IsLastBeatOfBar() const;
    const tFlowSectionList& FlowSections() const { return fFlowSections; }
    tFlowSectionIdentifier CurrentSection() const { return fCurrentSection; }
    tSectionBeatType CurrentSectionBeatType() const { return fCurrentSectionBeatType; }

    // Count-in and replays

    /// `aRepetition` for a repeated or a following question, which the first-question count-in leaves out.
    bool GetHasCountInBar(bool aRepetition) const;
    int GetCountInBarsQuestion() const;
    /// False once the play limit is reached on an open question.
    bool CheckAllowReplay() const;
    void UpdatePlayQuestionLimitText();

    // The bar marker

    void SetBarPlaying(int aBar, bool aNotifyManager);
    void IncBarPlaying(bool aNotifyManager) { SetBarPlaying(fBarPlaying + 1, aNotifyManager); }
    /// -1 for none.
    int BarPlaying() const { return fBarPlaying; }
    /// Jumps over a lead-in that the player skipped, while `UpdateFlowFromBarNum`.
    void UpdateFlowFromBarNumCheck(int aBarNum);

    int GetSelectMultipleChoiceAtID(tFlowSectionIdentifier aSection) const;
    /// -1 marks none.
    void SetSelectMultipleChoiceAtID(tFlowSectionIdentifier aSection, int aID);

    // Properties

    tPlayItemSet AllowedPlayItems() const { return fAllowedPlayItems; }
    tPlayItem IsPlaying() const { return fIsPlaying; }
    /// Warns for an item that the kind may not play, and stores it all the same.
    void SetIsPlaying(tPlayItem aItem);
    int PlayQuestionCount() const { return fPlayQuestionCount; }
    void SetPlayQuestionCount(int aCount);
    /// -1 until the first question.
    int BarsInQuestion() const { return fBarsInQuestion; }
    void SetBarsInQuestion(int aBars) { fBarsInQuestion = aBars; }
    bool QuestionIsAnswered() const { return fQuestionIsAnswered; }
    void SetQuestionIsAnswered(bool aValue) { fQuestionIsAnswered = aValue; }
    bool FlowTextOnSubText() const { return fFlowTextOnSubText; }
    void SetFlowTextOnSubText(bool aValue) { fFlowTextOnSubText = aValue; }
    /// -1 after `Clear`.
    int BeatCount() const { return fBeatCount; }
    void SetBeatCount(int aBeat) { fBeatCount = aBeat; }
    int TicksAtBeat() const { return fLastHeartBeatTicks; }
    bool AutoBarPlaying() const { return fAutoBarPlaying; }
    void SetAutoBarPlaying(bool aValue) { fAutoBarPlaying = aValue; }
    bool HasTonicLeadIn() const { return fHasTonicLeadIn; }
    void SetHasTonicLeadIn(bool aValue) { fHasTonicLeadIn = aValue; }
    bool UpdateFlowFromBarNum() const { return fUpdateFlowFromBarNum; }
    void SetUpdateFlowFromBarNum(bool aValue) { fUpdateFlowFromBarNum = aValue; }
    /// Empty shows the usual count-in text.
    const QString& CountInText() const { return fCountInText; }
    void SetCountInText(const QString& aText) { fCountInText = aText; }
    const QString& QuestionPlayText() const { return fQuestionPlayText; }
    void SetQuestionPlayText(const QString& aText) { fQuestionPlayText = aText; }
    const QString& AnswerRecordText() const { return fAnswerRecordText; }
    void SetAnswerRecordText(const QString& aText) { fAnswerRecordText = aText; }
    bool IsPlayingTonicTones() const { return fIsPlayingTonicTones; }
    bool IsPlayingCountIn() const { return fIsPlayingCountIn; }

protected:
    /// The beat of one section. Only the tonic tones and the count-in look at every beat; the rest at the first one.
    virtual void ProcessBeat(int aTimeStamp, int aBarNum, int aBeatsInBar, int aBeatInBar,
                             tFlowSectionIdentifier aSection, tSectionBeatType aBeatType);
    /// At the end of the buffer, or when it was cut off (`aInterrupted`).
    virtual void PlayingEnded(bool aInterrupted);
    /// Only while `AutoBarPlaying`.
    virtual void HandleAutoBarPlaying(tFlowSectionIdentifier aSection, tSectionBeatType aBeatType, int aBarNum);

    void SetPlayingTonicTones(bool aOn, int aBarNum, int aBarLength, int aBeatInBar, int aBeatsInBar);
    void SetPlayingCountIn(bool aOn, int aBarNum, int aBarLength, int aBeatInBar, int aBeatsInBar);
    /// To the first info line, or to the second with `FlowTextOnSubText`.
    void SetFlowText(const QString& aText);
    /// To the other line.
    void SetFlowHintText(const QString& aText);
    QString FlowHintText() const;
    void CheckSelectMultipleChoice(tFlowSectionIdentifier aSection);
    /// Null without a score.
    const tTimeSignature* TimeSignature() const;
    tFlowSectionList& Sections() { return fFlowSections; }

    iFlowExerciseAxs& ExerciseLink() const { return fExerciseLink; }
    tExControlSettings& ControlSettings() const { return fControlSettings; }
    tExGuiState& GUIState() const { return fGUIstate; }
    tExSharedRessourceHost& SharedRes() const { return fSharedRes; }

private:
    tSectionBeatType DetectBeatType(bool aIsFirstBeat) const;
    void UpdateBar(tSectionBeatType aBeatType, int aBarNum, bool aNotifyManager);

    tPlayItemSet fAllowedPlayItems;
    bool fFlowTextOnSubText = false;
    int fBeatCount = -1;
    int fLastHeartBeatTicks = -1;
    int fBarPlaying = -1;
    tFlowSectionIdentifier fCurrentSection = tFlowSectionIdentifier::fbiNotSet;
    tSectionBeatType fCurrentSectionBeatType = tSectionBeatType::sbtNotSet;
    bool fQuestionIsAnswered = false;
    int fPlayQuestionCount = 0;
    tPlayItem fIsPlaying = tPlayItem::piNothing;
    bool fAutoBarPlaying = false;
    int fBarsInQuestion = -1;
    bool fHasTonicLeadIn = false;
    bool fUpdateFlowFromBarNum = false;
    QString fCountInText;
    QString fQuestionPlayText;
    QString fAnswerRecordText;
    tEnumArray<cLastFlowSection, int> fSelectMultipleChoiceAtID;
    tFlowSectionList fFlowSections;
    bool fIsPlayingTonicTones = false;
    bool fIsPlayingCountIn = false;
    /// Counts the playbacks, which each begin with `Clear`.
    int fPlaybackCount = 0;
    iFlowExerciseAxs& fExerciseLink;
    tVoiceListQuestion* fVoiceList = nullptr;
    tMngrBase* fManager = nullptr;
    tExControlSettings& fControlSettings;
    tExGuiState& fGUIstate;
    tExSharedRessourceHost& fSharedRes;
};

/// The flow of exercises that are answered after the question has played; it can replay the question by itself.
class tExcNonRealTimeFlow : public tExcBaseFlow {
public:
    using tExcBaseFlow::tExcBaseFlow;

    void Clear() override;
    /// Switches the automatic replay on, unless the limit is reached or the student paused it.
    void CheckStartAutoRepeatTimer();
    bool UserHasPausedReplay() const { return fUserHasPausedReplay; }
    void SetUserHasPausedReplay(bool aValue) { fUserHasPausedReplay = aValue; }

private:
    bool fUserHasPausedReplay = false;
};

} // namespace velkora
