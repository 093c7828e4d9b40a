#pragma once

#include "foundation/core/Geometry.h"
#include "foundation/types/Basic.h"
#include "music/labels/LabelTypes.h"
#include "music/notes/Accidental.h"
#include "music/notes/Articulation.h"
#include "music/notes/NoteLinkList.h"
#include "music/notes/NotePosition.h"
#include "music/notes/NoteValue.h"
#include "music/records/VoiceIncludedValues.h"
#include "music/tones/BasicNote.h"

#include <limits>
#include <memory>
#include <span>

namespace velkora {

class tLabelNote;

/// One event of a voice: a pitched note, a rest, a percussive stroke or a chord symbol. Notes link to each other by
/// weak pointer, so they exist only as tNotePtr. Lengths and positions are in ticks.
class tNote final : public std::enable_shared_from_this<tNote> {
    struct tCreateKey {
        explicit tCreateKey() = default;
    };

public:
    static constexpr int cNoTiming = std::numeric_limits<int>::max();

    /// Middle C, without a note value.
    static tNotePtr Create();
    /// A copy, as Assign makes it.
    static tNotePtr Create(const tNote& aNote);
    static tNotePtr Create(int aTone, int aAccidental = cNoAccidental, int aOnString = -1,
                           tNoteEvaluation aEvaluation = tNoteEvaluation::neNotEvaluated);

    explicit tNote(tCreateKey);
    tNote(const tNote&) = delete;
    tNote& operator=(const tNote&) = delete;
    ~tNote();

    /// Links are copied by stored index only. Not copied at all: the grace flag, head style, articulations, label,
    /// mark, timing and tonic options, and of the layout the width, click rectangle, stem origin and stave-line flag.
    void Assign(const tNote& aNote);
    /// Compares rhythm, position and links, but not the tone.
    bool IsEqual(const tNote& aNote) const;

    // Pitch

    /// The MIDI tone; -1 for a rest or a percussive note.
    int Tone() const { return IsPitched() ? fTone : cNoTone; }
    int GetMidiTone() const { return Tone(); }
    /// A negative tone is none, and cPercussiveTone also makes the note percussive.
    void SetTone(int aValue);
    /// The white key on which the note is written. Warns when there is no tone, and gives middle C.
    int NotationMidiTone() const;
    QString MidiToneName() const;

    bool IsARest() const { return fIsARest; }
    void SetIsARest(bool aValue) { fIsARest = aValue; }
    bool IsPercussive() const { return fIsPercussive; }
    void SetIsPercussive(bool aValue) { fIsPercussive = aValue; }
    bool IsAGrace() const { return fIsAGrace; }
    void SetIsAGrace(bool aValue) { fIsAGrace = aValue; }

    /// The guitar string; -1 for none.
    int OnString() const { return Tone() == cNoTone ? -1 : fOnString; }
    void SetOnString(int aValue) { fOnString = aValue; }

    /// The spelling; none for a rest or a percussive note, which loses the one it had when it is read. The setters
    /// take a tAccidental of any use, or a value.
    const tAccidental& AbsoluteAccidental() const;
    void SetAbsoluteAccidental(const tAccidental& aAccidental) { fAbsoluteAccidental.Assign(aAccidental); }
    void SetAbsoluteAccidental(int aValue) { fAbsoluteAccidental.SetValue(aValue); }
    const tAccidental& DrawnAccidental() const;
    void SetDrawnAccidental(const tAccidental& aAccidental) { fDrawnAccidental.Assign(aAccidental); }
    void SetDrawnAccidental(int aValue) { fDrawnAccidental.SetValue(aValue); }
    /// Decides what to draw, given the code that the key signature or the bar has put on the note's step.
    void CalculateDrawnAccidental(int aAccidentalInForce, bool aSuppress);

    int Definedstep() const { return fDefinedstep; }
    void SetDefinedstep(int aValue) { fDefinedstep = static_cast<int8_t>(aValue); }
    /// From 0; -1 when unset.
    int ScaleDegree() const { return fScaleDegree; }
    void SetScaleDegree(int aValue) { fScaleDegree = static_cast<int8_t>(aValue); }
    /// Free for the generators to use.
    int Alteration() const { return fAlteration; }
    void SetAlteration(int aValue) { fAlteration = aValue; }

    tBasicNote AsBasicNote() const;
    void SetAsBasicNote(tBasicNote aNote);
    tBasicNoteV5 AsBasicNoteV5() const;
    void SetAsBasicNoteV5(tBasicNoteV5 aNote);
    /// Takes the tone and its accidental.
    void SetSimplePitchNote(const tSimplePitchNote& aSimplePitchNote);

    // Chord symbols. A slash chord keeps its bass as the note's own tone, and its root apart.

    tChordQuality ChordQuality() const { return fIsPercussive ? tChordQuality::cqNone : fChordQuality; }
    void SetChordQuality(tChordQuality aValue) { fChordQuality = aValue; }
    bool IsSlashChord() const { return fChordRootTone >= 0; }
    int ChordRootTone() const;
    void SetChordRootTone(int aTone);
    const tAccidental& ChordRootAccidental() const;
    void SetChordRootAccidental(const tAccidental& aAccidental);
    void SetChordRootAccidental(int aValue);
    int ChordRootScaleDegree() const;
    void SetChordRootScaleDegree(int aValue);
    int ChordBassTone() const { return Tone(); }
    const tAccidental& ChordBassAccidental() const { return AbsoluteAccidental(); }
    /// Makes the chord a slash chord over that tone, or a plain chord again for -1.
    void SetChordBassTone(int aTone);

    // Rhythm

    tNoteValue NoteValue() const { return fNoteValue; }
    void SetNoteValue(tNoteValue aValue) { fNoteValue = aValue; }
    tNoteType NoteType() const { return fNoteType; }
    void SetNoteType(tNoteType aValue) { fNoteType = aValue; }
    void SetRhythmProperties(tNoteValue aNoteValue, tNoteType aNoteType, bool aRest);
    int Length() const { return GetLengthTicks(fNoteType, fNoteValue); }
    /// The length of the note's whole tuplet group.
    int LengthCombined() const { return GetLengthCombined(fNoteType, fNoteValue); }

    /// The value as it was imported.
    tNoteValueEx NoteValueEx() const { return fNoteValueEx; }
    void SetNoteValueEx(tNoteValueEx aValue) { fNoteValueEx = aValue; }
    tNoteTypeEx NoteTypeEx() const { return fNoteTypeEx; }
    void SetNoteTypeEx(tNoteTypeEx aValue) { fNoteTypeEx = aValue; }
    int LengthEx() const { return GetLengthExTicks(fNoteTypeEx, fNoteValueEx); }
    /// Whether the imported value differs from the plain one.
    bool IsNoteTypeEx() const;
    bool IsAFullBarRest() const;

    int GetTupletLength() const { return TupletGroupSize(fNoteType); }
    bool GetIsTuplet() const { return GetTupletLength() > 1; }
    bool GetIsTupletFirstNote() const { return GetIsTuplet() && fPosInTuplet == 1; }
    bool GetIsTupletIdenticalType(const tNote& aNote) const;
    /// From 1; -1 outside a tuplet.
    int PosInTuplet() const { return fPosInTuplet; }
    void SetPosInTuplet(int aValue);

    // Place in the voice

    int NoteIndex() const { return fNoteIndex; }
    void SetNoteIndex(int aValue) { fNoteIndex = aValue; }
    int VoiceIndex() const { return fVoiceIndex; }
    void SetVoiceIndex(int aValue) { fVoiceIndex = aValue; }
    int DestStave() const { return fDestStave; }
    void SetDestStave(int aValue) { fDestStave = aValue; }
    const tNotePosition& Position() const { return fPosition; }
    void SetPosition(const tNotePosition& aValue) { fPosition = aValue; }
    int BarNum() const { return fPosition.BarNum(); }
    void SetBarNum(int aValue) { fPosition.SetBarNum(aValue); }
    int PositionInBar() const { return fPosition.PositionInBar(); }
    void SetPositionInBar(int aValue) { fPosition.SetPositionInBar(aValue); }
    bool WithinBars(std::span<const int> aBarList) const;
    tLastIn LastIn() const { return fLastIn; }
    void SetLastIn(tLastIn aValue) { fLastIn = aValue; }
    bool LastInBlockChord() const { return fLastInBlockChord; }
    void SetLastInBlockChord(bool aValue) { fLastInBlockChord = aValue; }

    // Playing

    /// The notated length, unless a positive one was set.
    int PlayedLength() const { return fPlayedLength > 0 ? fPlayedLength : Length(); }
    void SetPlayedLength(int aValue) { fPlayedLength = aValue; }
    /// The played length in milliseconds.
    double GetDurationAtTempo(int aTempoQPM) const { return TicksToMilliseconds(PlayedLength(), aTempoQPM); }
    /// How far swing delays the note.
    int PlayedOffset() const { return fPlayedOffset; }
    void SetPlayedOffset(int aValue) { fPlayedOffset = aValue; }
    /// In milliseconds; -1 until the voice has calculated it.
    int PlayedPositionTime() const { return fPlayedPositionTime; }
    void SetPlayedPositionTime(int aValue) { fPlayedPositionTime = aValue; }
    /// See cLowestVelocityAccentuation.
    int Accentuation() const { return fAccentuation; }
    void SetAccentuation(int aValue) { fAccentuation = static_cast<int8_t>(aValue); }
    tNoteArticulationList& Articulations() { return fArticulations; }
    const tNoteArticulationList& Articulations() const { return fArticulations; }

    // Heads, stems, ties and beams

    tNoteHeadStyle HeadStyle() const;
    void SetHeadStyle(tNoteHeadStyle aValue) { fHeadStyle = aValue; }

    bool HasStem() const { return !fIsARest && fNoteValue != tNoteValue::nvWhole; }
    tStemDirection StemDirection() const { return HasStem() ? fStemDirection : tStemDirection::sdNone; }
    void SetStemDirection(tStemDirection aValue) { fStemDirection = HasStem() ? aValue : tStemDirection::sdNone; }

    tNoteLinkList& NoteLinks() { return fNoteLinks; }
    const tNoteLinkList& NoteLinks() const { return fNoteLinks; }
    bool IsTied() const;
    bool IsTiedBackward() const;
    /// Away from the stem, unless a direction was set while the note was tied.
    tStemDirection TieDirection() const;
    void SetTieDirection(tStemDirection aValue);
    /// The direction and the placement of a tie beside a stem of the given direction.
    static tStemDirection GetTieDirection(tStemDirection aValue);
    static tNotationPlacement GetTiedPlacement(tStemDirection aValue);
    /// Unties backward on both sides; with `aNoteDestroyed` also forward, on this side.
    void ClearTied(bool aNoteDestroyed);

    bool IsBeamable(bool aIncludeRests) const;
    /// Sets the beams that the two notes share; without a previous note, removes this note's beams.
    void BeamToPrevNote(tNote* aPrevNote, bool aSplitSubGroup);
    bool IsBeamed() const { return fBeamLeftCount > 0 || fBeamRightCount > 0; }
    /// Can only turn beaming off.
    void SetIsBeamed(bool aValue);
    int BeamLeftCount() const { return fBeamLeftCount; }
    void SetBeamLeftCount(int aValue) { fBeamLeftCount = aValue; }
    int BeamRightCount() const { return fBeamRightCount; }
    void SetBeamRightCount(int aValue) { fBeamRightCount = aValue; }

    // Options and marks

    tNoteOptions Options() const { return fOptions; }
    void SetOptions(tNoteOptions aValue) { fOptions = aValue; }
    bool GetOption(tNoteOption aNoteOption) const { return fOptions.Contains(aNoteOption); }
    void SetOption(tNoteOption aOption, bool aNewValue) { fOptions.Set(aOption, aNewValue); }
    tNoteOptions TonicToneOptions() const { return fTonicToneOptions; }
    void SetTonicToneOptions(tNoteOptions aValue) { fTonicToneOptions = aValue; }

    bool IsGrayed() const { return GetOption(tNoteOption::opGrayed); }
    bool IsHovered() const { return GetOption(tNoteOption::opHovered); }
    bool IsGrayedRest() const { return fIsARest && IsGrayed(); }
    bool IsARestNonTuplet() const { return fIsARest && !GetIsTuplet(); }
    bool IsGrayedRestNonTuplet() const { return IsGrayedRest() && !GetIsTuplet(); }
    bool IsGrayedRestRemovable() const { return IsGrayedRestNonTuplet() && !Permanent(); }
    /// Given by the exercise, and not for the student to change.
    bool Permanent() const { return fQuestionRelation == tQuestionRelation::qrPreselected && !IsGrayed(); }

    tQuestionRelation QuestionRelation() const { return fQuestionRelation; }
    void SetQuestionRelation(tQuestionRelation aValue) { fQuestionRelation = aValue; }
    tNoteEvaluation Evaluation() const { return fEvaluation; }
    void SetEvaluation(tNoteEvaluation aValue) { fEvaluation = aValue; }
    tNoteEvaluation EvaluationOfLength() const { return fEvaluationOfLength; }
    void SetEvaluationOfLength(tNoteEvaluation aValue) { fEvaluationOfLength = aValue; }
    /// The deviation that is shown beside the note, or cNoTiming.
    int Timing() const { return fTiming; }
    void SetTiming(int aValue) { fTiming = aValue; }
    bool Marked() const { return fMarked; }
    void SetMarked(bool aValue) { fMarked = aValue; }

    /// Null when the note has no label.
    tLabelNote* NoteLabel() const { return fNoteLabel.get(); }
    /// Creates or updates the label, framed and visible.
    tLabelNote& SetNoteLabel(const QString& aCaption, tLabelStyle aStyle = tLabelStyle::lsNone,
                             tVerticalAlignment aVerticalAlignment = tVerticalAlignment::vaBottom,
                             tHorizontalAlignment aHorizontalAlignment = tHorizontalAlignment::haCenter);
    void RemoveNoteLabel();

    // Layout, in pixels. The staff writes it; it means nothing before.

    /// The centre of the head.
    int XPos() const { return fXPos; }
    void SetXPos(int aValue) { fXPos = aValue; }
    int YPos() const { return fYPos; }
    void SetYPos(int aValue) { fYPos = aValue; }
    int Width() const { return fWidth; }
    void SetWidth(int aValue) { fWidth = aValue; }
    const tRect& NoteRect() const { return fNoteRect; }
    void SetNoteRect(const tRect& aValue) { fNoteRect = aValue; }
    const tRect& ClickRect() const { return fClickRect; }
    void SetClickRect(const tRect& aValue) { fClickRect = aValue; }
    tPoint StemOriginOffset() const { return fStemOriginOffset; }
    void SetStemOriginOffset(tPoint aValue) { fStemOriginOffset = aValue; }
    tPoint StemOrigin() const;
    bool IsOnStaveLine() const { return fIsOnStaveLine; }
    void SetIsOnStaveLine(bool aValue) { fIsOnStaveLine = aValue; }
    /// How much further left the accidental stands, in staff gaps.
    float AccidentalOffset() const { return fAccidentalOffset; }
    void SetAccidentalOffset(float aValue) { fAccidentalOffset = aValue; }
    /// Moves the note sideways with its rectangles and its label.
    void OffsetNote(int aDeltaX);
    void NoteRectOffset(int aDeltaX, int aDeltaY);
    void ClickRectOffset(int aDeltaX, int aDeltaY);

    // Streams. Writers return the bytes written; readers return false for a record that is cut short.

    bool ReadStreamV6(tStream& aStream);
    int WriteStreamV6(tStream& aStream, bool aIsNoTime) const;
    bool ReadStreamV8(tStream& aStream, tVoiceListVersion aVersion, tVoiceIncludedValuesV8 aVoiceOptions,
                      bool& aHasUnknownData);
    int WriteStreamV8(tStream& aStream, tVoiceListVersion aVersion, tVoiceIncludedValuesV8 aVoiceOptions) const;

    /// What identifies the note in the hash of a voice.
    uint32_t As32bitBinary() const;

    QString AsDebugStr(bool aRhythmOnly = false) const;
    QString AsDebugTone() const;
    QString PrintNoteTypeStr() const;
    QString PrintNoteTypeExStr() const;

private:
    friend class tNoteReaderV8;
    friend class tNoteWriterV8;

    bool IsPitched() const { return !fIsARest && !fIsPercussive; }
    tAccidental& RootAccidental() { return IsSlashChord() ? fChordRootAccidental : fAbsoluteAccidental; }
    void SetRootApart(int aRootTone);
    tLabelNote& EnsureNoteLabel();
    void AssignPitch(const tNote& aNote);
    void AssignRhythm(const tNote& aNote);
    void AssignPlace(const tNote& aNote);
    void AssignAppearance(const tNote& aNote);

    int8_t fTone = cMiddleC;
    int8_t fDefinedstep = 0;
    int8_t fScaleDegree = -1;
    bool fIsARest = false;
    bool fIsPercussive = false;
    bool fIsAGrace = false;
    // Reading the spelling of a rest clears it.
    mutable tAccidental fAbsoluteAccidental{tAccidentalUse::auAbsolute};
    mutable tAccidental fDrawnAccidental{tAccidentalUse::auDrawn};
    int fOnString = 1;
    int fAlteration = 0;

    tChordQuality fChordQuality = tChordQuality::cqNone;
    int8_t fChordRootTone = cNoTone;
    int8_t fChordRootScaleDegree = 0;
    tAccidental fChordRootAccidental{tAccidentalUse::auAbsolute};

    tNoteValue fNoteValue = tNoteValue::nvNotSet;
    tNoteType fNoteType = tNoteType::ntNormal;
    tNoteValueEx fNoteValueEx = tNoteValueEx::nvxNotSet;
    tNoteTypeEx fNoteTypeEx = tNoteTypeEx::ntxNormal;
    int fPosInTuplet = -1;

    int fNoteIndex = 0;
    int fVoiceIndex = 0;
    int fDestStave = 0;
    tNotePosition fPosition{0, 0};
    tLastIn fLastIn = tLastIn::liNone;
    bool fLastInBlockChord = false;

    int8_t fAccentuation = 0;
    int fPlayedLength = -1;
    int fPlayedOffset = 0;
    int fPlayedPositionTime = -1;
    tNoteArticulationList fArticulations;

    tNoteHeadStyle fHeadStyle = tNoteHeadStyle::nhsNotSet;
    tStemDirection fStemDirection = tStemDirection::sdNotSet;
    tStemDirection fTieDirection = tStemDirection::sdNotSet;
    int fBeamLeftCount = 0;
    int fBeamRightCount = 0;
    tNoteLinkList fNoteLinks{*this};

    tNoteOptions fOptions{tNoteOption::opVisible};
    tNoteOptions fTonicToneOptions;
    tQuestionRelation fQuestionRelation = tQuestionRelation::qrSelected;
    tNoteEvaluation fEvaluation = tNoteEvaluation::neNotEvaluated;
    tNoteEvaluation fEvaluationOfLength = tNoteEvaluation::neNotEvaluated;
    bool fMarked = false;
    int fTiming = cNoTiming;
    std::unique_ptr<tLabelNote> fNoteLabel;

    int fXPos = 0;
    int fYPos = 0;
    int fWidth = 0;
    tRect fNoteRect;
    tRect fClickRect;
    tPoint fStemOriginOffset;
    float fAccidentalOffset = 0;
    bool fIsOnStaveLine = false;
};

} // namespace velkora
