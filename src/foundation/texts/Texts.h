#pragma once

#include "foundation/core/Format.h"
#include "foundation/messages/Notifications.h"
#include "foundation/texts/FixedTextIds.h"
#include "foundation/types/ExerciseType.h"

#include <QStringList>

#include <vector>

namespace velkora {

/// The texts that the user reads, by id, in the loaded language. Loading is for the main thread, and no other may
/// read meanwhile.
class tProgStr {
public:
    static constexpr int cLastTextID = 7100;

    tProgStr();

    /// Empty for an id without a text.
    QString operator[](int aID) const;

    /// Reads `<folder><name>.lan` in place of all texts and tells the subscribers. A failure is shown to the user, and
    /// leaves the texts as they were.
    bool LoadLanguage(const QString& aLangFolder, const QString& aLangName);
    /// The name of the loaded file, such as "English_US"; empty before the first load.
    const QString& Language() const { return fLanguage; }
    bool LanguageIsLoaded() const { return !fLanguage.isEmpty(); }
    QString GetLanguageCode() const;

    /// Calls the subscriber after every load while its owner lives, and at once if a language is loaded already.
    void AddNotifyMeOnLoad(const tOwner& aOwner, tNotifyEvent aNotify, const QString& aCaller, bool aHiPri = false);
    void RemoveNotify(const tOwner& aOwner);

    /// Without accelerator marks.
    QString Str(int aID) const;
    QString StrNoColon(int aID) const;
    /// The first of the texts that is not empty.
    QString WithFallBack(const std::vector<int>& aIDs) const;
    /// The first text, with the second in place of its "%s" if it has one.
    QString WithInsert(int aID, int aIDToInsert) const;
    QString GetColon(int aTrailingSpaces = 0) const;
    /// The texts that are not empty; both ends belong to the range.
    QStringList GetLinesInRange(int aFromID, int aToID) const;

    /// `excNone` names a mix of exercises.
    QString ExerciseName(tExerciseID aExerciseID) const;
    /// The one-line description of an exercise, without its full stop.
    QString HintTextNoDot(tExerciseID aExerciseID) const;
    QString ExerciseGroupTitle(tExerciseGroup aGroup) const;
    /// The verdict on a score in percent.
    QString GetScoreString(float aPercentScore, float aPassThreshold) const;
    /// How often a question may be replayed.
    QString GetReplayQuestionLimit(int aNumber) const;

    /// 0 is the root position.
    QString GetInversionName(int aInversion) const;
    QString OctaveNames(int aOctave) const;
    /// The name of 0 to 36 semitones. A flat is "{b}", or "b" in plain text.
    QString IntervalName(int aIndex, bool aPlainText = false, bool aInsideSentence = false) const;
    /// A well-known tune that begins with the interval of 0 to 12 semitones.
    QString TemplateMelodies(int aSemitones) const;
    /// The caption of a signed interval of up to nine steps.
    QString DeltaInterval(int aSteps) const;
    /// The letter of a semitone above C; a blank for the black keys, B flat aside.
    QString ToneNames(int aSemitone) const;
    /// The size of a scale step of 0 to 4 semitones.
    QString ScaleStepNames(int aSemitones) const;
    /// The General MIDI name of a program, counted from 0: "1 - Piano 1".
    static QString InstrumentName(int aProgram);

private:
    void ApplyLines(const QStringList& aFileLines);
    void AddTempLines();

    std::vector<QString> fLines;
    QString fLanguage;
    tNotifyEventItemList fSubscribers;
};

extern tProgStr gProgStr;

/// `Text(text::NewQuestion)`, or with arguments for its places, `Text(text::SecondsCount, 12)`. In a class that has a
/// `Text` of its own, write `gProgStr[text::NewQuestion]`.
template <class... tArguments>
QString Text(int aID, const tArguments&... aArguments)
{
    if constexpr (sizeof...(tArguments) == 0)
        return gProgStr[aID];
    else
        return OSFormat(gProgStr[aID], aArguments...);
}

/// A count in words: the text for one, which writes the 1 itself, or the other with the count in its first place.
/// Further arguments fill the places after the count: `CountedText(2, text::OneNoteRight, text::NotesRight, 5)`.
template <class... tArguments>
QString CountedText(int aCount, int aOneID, int aManyID, const tArguments&... aArguments)
{
    return aCount == 1 ? Text(aOneID, aArguments...) : Text(aManyID, aCount, aArguments...);
}

} // namespace velkora
