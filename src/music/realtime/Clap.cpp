/*
 * Holds the timing and evaluation of claps and moves them to and from a stream. The stored form of
 * a clap does not say which fields it has, so reader and writer must be given the same options.
 * The list's queries tell whether the times fit 16 bits and which input types occur, and its
 * static converters translate the input type for each clap. Ticks are not stored; they are derived
 * from the times and a tempo.
 */
#include "music/realtime/Clap.h"

#include "music/notes/NoteEvaluation.h"
#include "music/notes/NoteTypes.h"
#include "music/notes/NoteValue.h"
#include "music/realtime/StoredTime.h"

namespace velkora {

using enum tClapListStreamOption;
using enum tAnswerInputMethod;

namespace {

// The position is the stored code and must follow tUserClapInputTypeV8, for instance 3 for touch.
constexpr std::array cInputTypesByCode = {aipNotSet, aipKeyboard, aipMouse, aipTouch, aipMidi, aipAudio};

int EvaluationToCode(tQuestionRelation aEvaluation)
{
    // The result must fit in four bits, because WriteStream packs two of these codes into one
    // byte.
    return Ordinal(NoteEvaluationToV8(QuestRelationToNoteEval(aEvaluation)));
}

tQuestionRelation EvaluationFromCode(int aCode)
{
    return NoteEvalToQuestRelation(NoteEvaluationFromV8(static_cast<tNoteEvaluationV8>(aCode)));
}

} // namespace

tClap::tClap(int aTimeOffset, int aTicksOffset, int aNotationNoteIndex, int aAccentuation,
             tAnswerInputMethod aInputType)
    : TimeOffset(aTimeOffset)
    , TicksOffset(aTicksOffset)
    , Accentuation(static_cast<int8_t>(aAccentuation))
    , InputType(aInputType)
    , NotationNoteIndex(aNotationNoteIndex)
{
}

void tClap::CalculateTics(int aRecordedTempo)
{
    TicksOffset = MillisecondsToTicks(TimeOffset, aRecordedTempo);
    // The -1 for "no end" is passed on as it is. Converted at tempo 120 it would become -3.36
    // ticks and no longer read as "none".
    EndTicksOffset = EndTimeOffset == -1 ? -1 : MillisecondsToTicks(EndTimeOffset, aRecordedTempo);
}

void tClap::SetEndOffset(int aEndTime, int aRecordedTempo)
{
    EndTimeOffset = aEndTime;
    // Without a tempo the conversion would give 0, a valid-looking end, so the old ticks stay
    // until CalculateTics is called with one.
    if (aRecordedTempo > 0)
        EndTicksOffset = MillisecondsToTicks(aEndTime, aRecordedTempo);
}

void tClap::SetEvaluation(int aNoteIndex, tQuestionRelation aStartPointEvaluation,
                          tQuestionRelation aEndPointEvaluation)
{
    EvaluationNoteIndex = aNoteIndex;
    StartPointEvaluation = aStartPointEvaluation;
    if (aEndPointEvaluation != tQuestionRelation::qrNotSelected)
        EndPointEvaluation = aEndPointEvaluation;
}

int tClap::Velocity() const
{
    return AccentuationToVelocity(Accentuation);
}

bool tClap::ReadStream(tStream& aStream, tClapListStreamOptions aOptions)
{
    const bool lIsInt16 = aOptions.Contains(csoTimeIsInt16);
    uint8_t lEvaluations = 0;
    tUserClapInputTypeV8 lInputType{};
    // The order must match WriteStream. The chain stops at the first failed read; times read by
    // then are already changed, but evaluations and input type are assigned only after a complete
    // read. Fields without their option keep their present values.
    const bool lWasRead =
        ReadStoredTime(aStream, lIsInt16, TimeOffset)
        && (!aOptions.Contains(csoHasEndTime) || ReadStoredTime(aStream, lIsInt16, EndTimeOffset))
        && OSStreamRead(aStream, lEvaluations)
        && (!aOptions.Contains(csoHasInputTypeIndividual) || OSStreamRead(aStream, lInputType))
        && (!aOptions.Contains(csoHasAccentuation) || OSStreamRead(aStream, Accentuation))
        && (!aOptions.Contains(csoHasEvaluationNoteIndex) || OSStreamReadAs<int16_t>(aStream, EvaluationNoteIndex));
    if (!lWasRead)
        return false;

    // The low four bits hold the start and the high four the end: 0x32 is start code 2 and end
    // code 3.
    StartPointEvaluation = EvaluationFromCode(lEvaluations & 0x0F);
    EndPointEvaluation = EvaluationFromCode(lEvaluations >> 4);
    if (aOptions.Contains(csoHasInputTypeIndividual))
        InputType = tListOfClaps::InputTypeFromV8(lInputType);
    return true;
}

int tClap::WriteStream(tStream& aStream, tClapListStreamOptions aOptions) const
{
    // The caller picks 16-bit times only if GetTimeSupportsInt16 agrees, since nothing here checks
    // the range.
    const bool lIsInt16 = aOptions.Contains(csoTimeIsInt16);
    int lSize = WriteStoredTime(aStream, lIsInt16, TimeOffset);
    if (aOptions.Contains(csoHasEndTime))
        lSize += WriteStoredTime(aStream, lIsInt16, EndTimeOffset);
    lSize += OSStreamWriteAs<uint8_t>(aStream, EvaluationToCode(StartPointEvaluation)
                                                   | EvaluationToCode(EndPointEvaluation) << 4);
    if (aOptions.Contains(csoHasInputTypeIndividual))
        lSize += OSStreamWrite(aStream, tListOfClaps::InputTypeToV8(InputType));
    if (aOptions.Contains(csoHasAccentuation))
        lSize += OSStreamWrite(aStream, Accentuation);
    if (aOptions.Contains(csoHasEvaluationNoteIndex))
        lSize += OSStreamWriteAs<int16_t>(aStream, EvaluationNoteIndex);
    return lSize;
}

tAnswerInputMethod tListOfClaps::GetInputType() const
{
    // One type in the set implies at least one clap, so First() has an item to return. A list that
    // mixes keyboard claps with unset ones counts two types and gives aipNotSet.
    return GetInputTypes().Count() == 1 ? First().InputType : aipNotSet;
}

tAnswerInputMethods tListOfClaps::GetInputTypes() const
{
    tAnswerInputMethods lTypes;
    for (const auto& lClap : *this)
        lTypes.Include(lClap->InputType);
    return lTypes;
}

bool tListOfClaps::GetTimeSupportsInt16() const
{
    // A single time of 32767 or more forces 32 bits on the whole list. A missing end is -1 and
    // fits; an empty list gives true.
    return std::ranges::all_of(*this, [](const auto& aClap) {
        return TimeFitsInt16(aClap->TimeOffset) && TimeFitsInt16(aClap->EndTimeOffset);
    });
}

bool tListOfClaps::GetHasEndTime() const
{
    return !IsEmpty() && First().NotationEndNoteIndex >= 0;
}

tUserClapInputTypeV8 tListOfClaps::InputTypeToV8(tAnswerInputMethod aInputType)
{
    // A type that the table lacks is stored as code 0, not set.
    return static_cast<tUserClapInputTypeV8>(std::max(IndexIn(cInputTypesByCode, aInputType), 0));
}

tAnswerInputMethod tListOfClaps::InputTypeFromV8(tUserClapInputTypeV8 aInputType)
{
    const int lCode = Ordinal(aInputType);
    // The code may come straight from a stream, so a number above 5 is read as not set.
    return IsValidIndex(cInputTypesByCode, lCode) ? cInputTypesByCode[lCode] : aipNotSet;
}

} // namespace velkora
